#pragma once
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"

#include <QList>
#include <QPair>
#include <QString>

class QMimeData;

// The display kinds of one category.
struct DisplayPluginCategory
{
    QList<DisplayPluginInfo> mDisplays;
    // A fixed English word.
    QString mName;
    int mId = 0;
};

// The process-wide registry of the display kinds a page can hold, by category, and of the page
// layouts read from the files beside the program. Made on first use and made again, its own kinds' texts
// and the layouts, when the program's language has changed since (the program started anew in the same
// process); answers copies. Main thread only.
class DisplayPluginDatabase
{
public:
    // The category whose kinds are only looked up by class name, never offered.
    static constexpr int InternalCategoryId = 7;

    static DisplayPluginDatabase* Instance();
    virtual ~DisplayPluginDatabase() = default;

    // True and the record copied out when a kind of that class name exists; the record stays as it
    // was otherwise.
    bool FindDisplay(const QString& className, DisplayPluginInfo& info) const;
    int GetCategoryCount() const { return mCategories.size(); }
    // Copies the category; nothing for an index out of range.
    void GetCategory(int index, DisplayPluginCategory& category) const;
    const QList<DisplayPluginCategory>& GetCategories() const { return mCategories; }
    bool FindCategoryOfDisplay(const QString& className, int& categoryId) const;
    // The class names of the kinds offered to the user (every category but the internal one), in
    // registry order.
    QStringList OfferedClassNames() const;

    bool FindPageTemplate(const QString& type, DisplayPageTemplate& layout) const;
    int GetPageTemplateCount() const { return mPageTemplates.size(); }
    // Copies the layout at the index; nothing for an index out of range.
    void GetPageTemplate(int index, DisplayPageTemplate& layout) const;

    // The picture display for an image file dropped from outside the program ("text/uri-list").
    bool FindDisplayForImageDrop(const QMimeData& mime, DisplayPluginInfo& info) const;

    // Adds a kind under the category of that id (made when missing); false when the class name is
    // taken. For kinds that live outside the built-in set, such as the test display.
    bool RegisterDisplay(int categoryId, const DisplayPluginInfo& info);

    // How many layout files the process has read; the registry reads its own once.
    static int GetLayoutFileReadCount();

private:
    DisplayPluginDatabase();
    void BuildDisplays();
    void ReadLayouts();
    void FollowTheLanguage();

    QList<DisplayPluginCategory> mCategories;
    QList<DisplayPageTemplate> mPageTemplates;
    // The layouts' name text ids and file names.
    QList<QPair<int, QString>> mBuiltInLayouts;
    // The language whose texts the kinds and layouts hold.
    QString mLanguage;
};
