#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QImage>
#include <QImageReader>
#include <QSet>

const char* const ZImageIcon::FallbackThemeName = "Adwaita";

QIcon ZImageIcon::Load(const QString& fileName)
{
    return LoadPath(ZResourceManager::GetImagePath(fileName));
}

QIcon ZImageIcon::LoadPath(const QString& path)
{
    if (path.isEmpty())
        return QIcon();
    // QIcon takes any path and draws nothing for a file it cannot read: read one image first.
    QImageReader reader(path);
    const QImage first = reader.read();
    if (!first.isNull())
        return QIcon(path);
    static QSet<QString> logged;
    if (!logged.contains(path)) {
        logged.insert(path);
        qWarning().noquote() << QStringLiteral("ZImageIcon : the picture %1 is missing or unreadable (%2); "
                                               "shown without it")
                                    .arg(path, reader.errorString());
    }
    return QIcon();
}

QIcon ZImageIcon::Themed(const QString& themeName, const QString& fileName)
{
    return QIcon::fromTheme(themeName, Load(fileName));
}

void ZImageIcon::UseFallbackIconTheme()
{
    const QString theme = QIcon::themeName();
    if (theme.isEmpty() || theme == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QLatin1String(FallbackThemeName));
}
