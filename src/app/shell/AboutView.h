#pragma once

#include <QUrl>
#include <QWidget>

namespace vido {

// The about window: product name, version and build, the notice, the
// maker's three pages and the credit for the click sounds.
class AboutView : public QWidget {
    Q_OBJECT
public:
    struct Info {
        QString version;
        QString build;
        QString notice;
        QString host;
    };
    // From the build.
    static Info buildInfo();

    explicit AboutView(const Info& info = buildInfo(), QWidget* parent = nullptr);

    static QUrl websiteURL(const QString& host);
    static QUrl privacyURL(const QString& host);
    static QUrl legalURL(const QString& host);
};

} // namespace vido
