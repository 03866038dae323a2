#pragma once

#include <QWidget>
#include <functional>

class QPlainTextEdit;
class QPushButton;

namespace vido {

// A row's sentence as a draft: typing changes the draft only; "Text
// übernehmen" and leaving the field with a changed draft save it.
class GuideTextField : public QWidget {
    Q_OBJECT
public:
    struct Binding {
        std::function<QString()> draft;
        std::function<void(const QString&)> setDraft;
        std::function<void()> save;
    };

    GuideTextField(Binding binding, QWidget* parent = nullptr);

    // The stored text and the draft as they are now; the field keeps its
    // cursor when the draft is what it shows.
    void setStoredText(const QString& text);
    QPlainTextEdit* editor() const { return editor_; }
    QPushButton* saveButton() const { return save_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void syncButton();

    Binding binding_;
    QString text_;
    QPlainTextEdit* editor_;
    QPushButton* save_;
};

} // namespace vido
