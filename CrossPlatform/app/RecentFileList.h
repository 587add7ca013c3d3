#pragma once
#include <QString>
#include <QStringList>

// The experiment files last opened or saved, newest first, as the user's settings keep them, and the
// texts the File menu shows for them. Holds nothing itself: every call reads the settings as they are
// now. While the settings are an external file the list is frozen: it is neither extended, nor cleared,
// nor shortened. Main thread only.
class RecentFileList
{
public:
    static constexpr int MaximumFiles = 7;
    static constexpr int DefaultShownCount = 5;
    // Text id of the entry that stands for an empty list.
    static constexpr int EmptyListTextId = 10071;

    // The stored paths, without empty entries.
    QStringList Files() const;
    bool IsFrozen() const;
    // How many entries the menus show: "RecentFileCount", at most the list's length and at most seven.
    int ShownCount() const;

    // Puts the path first, without a second copy, and keeps the newest seven. False when nothing
    // changed: an empty path or a frozen list.
    bool Add(const QString& path) const;
    // Removes every entry equal to the path.
    bool Remove(const QString& path) const;
    bool Clear() const;

    // An entry of the File menu's own list: "&1 lab.vlm" (the name without its folder).
    static QString ActionText(int index, const QString& path);
    // An entry of the recent-files submenu: "1. /home/lab.vlm".
    static QString MenuText(int number, const QString& path);
    static QString EmptyListText();

private:
    void Store(const QStringList& files) const;
};
