#include "_OrvikGUILib/CrossPlatform/widgets/ZImageIcon.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QHash>
#include <QImage>
#include <QImageReader>
#include <QSet>

namespace {

// QIcon takes any path and draws nothing for a file it cannot read: one image of it is read first.
bool ReadsAsPicture(const QString& path)
{
    if (path.isEmpty())
        return false;
    QImageReader reader(path);
    if (!reader.read().isNull())
        return true;
    static QSet<QString> logged;
    if (!logged.contains(path)) {
        logged.insert(path);
        qWarning().noquote() << QStringLiteral("ZImageIcon : the picture %1 is missing or unreadable (%2); "
                                               "shown without it")
                                    .arg(path, reader.errorString());
    }
    return false;
}

} // namespace

const char* const ZImageIcon::FallbackThemeName = "Adwaita";

QIcon ZImageIcon::Load(const QString& fileName)
{
    return LoadPath(ZResourceManager::GetImagePath(fileName));
}

QIcon ZImageIcon::LoadPath(const QString& path)
{
    // Rows and buttons ask for the same few pictures again and again: one icon per path is read and
    // shared, with the pixmaps it renders.
    // Never destroyed: icons must not outlive the application object in the static clean-up.
    static auto* icons = new QHash<QString, QIcon>;
    auto found = icons->constFind(path);
    if (found != icons->constEnd())
        return found.value();
    const QIcon icon = ReadsAsPicture(path) ? QIcon(path) : QIcon();
    icons->insert(path, icon);
    return icon;
}

QIcon ZImageIcon::WindowIcon(const QString& fileName)
{
    const QString path = ZResourceManager::GetImagePath(fileName);
    QIcon icon;
    if (!ReadsAsPicture(path))
        return icon;
    for (int side : { 16, 24, 32, 48 })
        icon.addFile(path, QSize(side, side));
    return icon;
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
