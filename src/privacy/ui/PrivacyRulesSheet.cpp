#include "privacy/ui/PrivacyRulesSheet.h"

#include "platform/settings/SettingsStore.h"
#include "privacy/session/PrivacySession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace vido {

namespace {

QPlainTextEdit* ruleEditor(SettingsStore& settings, const QString& key, const QString& name, QWidget* parent)
{
    auto* editor = new QPlainTextEdit(settings.stringValue(key).value_or(QString()), parent);
    editor->setObjectName(key);
    editor->setAccessibleName(name);
    editor->setFixedHeight(88);
    QObject::connect(editor, &QPlainTextEdit::textChanged, editor,
                     [&settings, key, editor] { settings.setString(key, editor->toPlainText()); });
    return editor;
}

} // namespace

PrivacyRulesSheet::PrivacyRulesSheet(SettingsStore& settings, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Suchregeln"));
    setFixedWidth(430);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    auto* title = new QLabel(tr("Suchregeln"), this);
    QFont headline = title->font();
    headline.setBold(true);
    title->setFont(headline);
    column->addWidget(title);
    column->addWidget(new QLabel(tr("Eigene Begriffe, einer pro Zeile"), this));
    column->addWidget(ruleEditor(settings, PrivacySession::termsKey, tr("Eigene Begriffe"), this));
    column->addWidget(new QLabel(tr("Reguläre Ausdrücke, einer pro Zeile"), this));
    column->addWidget(ruleEditor(settings, PrivacySession::patternsKey, tr("Reguläre Ausdrücke"), this));
    auto* row = new QHBoxLayout;
    row->addStretch();
    auto* done = new QPushButton(tr("Fertig"), this);
    done->setDefault(true);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    row->addWidget(done);
    column->addLayout(row);
}

} // namespace vido

#include "moc_PrivacyRulesSheet.cpp"
