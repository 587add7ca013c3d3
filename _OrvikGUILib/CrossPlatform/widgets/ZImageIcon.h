#pragma once
#include <QIcon>
#include <QString>

// The program's pictures as icons, from the image folder beside the program. A file that is missing or
// does not read as a picture gives a null icon, so that a tool button or menu entry shows its text in
// place of a blank face; it is logged once, by its path. Main thread.
class ZImageIcon
{
public:
    // The icon of an image file name ("edit_Undo.ico"), looked up through ZResourceManager::GetImagePath.
    static QIcon Load(const QString& fileName);
    static QIcon LoadPath(const QString& path);
    // A window's icon: the file's images of 16 to 48 pixels. Larger ones are there for the desktop;
    // Qt converts images that large on its thread pool, whose threads would outlive the start-up.
    static QIcon WindowIcon(const QString& fileName);
    // The icon theme's picture of that freedesktop name, else the program's own (null when neither reads).
    static QIcon Themed(const QString& themeName, const QString& fileName);
    // A desktop that names no icon theme of its own (none, or only the base theme) gets Debian's Adwaita
    // as the theme to fall back on; the program's own pictures stand behind it.
    static void UseFallbackIconTheme();

    static const char* const FallbackThemeName;
};
