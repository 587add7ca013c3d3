#pragma once
#include "CrossPlatform/pages/DisplayPageTemplate.h"
#include "CrossPlatform/pages/DisplayPluginInfo.h"

#include <QList>
#include <QString>

// The display kinds of one category.
struct DisplayPluginCategory
{
    QList<DisplayPluginInfo> mDisplays;
    QString mName;
    int mId = 0;
};

// The process-wide registry of the display kinds a page can hold, by category, and of the page
// layouts. The kinds are built in; their texts, icons, accepted data and the drag formats come with
// the registry's own work. Made on first use; main thread only.
class DisplayPluginDatabase
{
public:
    static DisplayPluginDatabase* Instance();
    virtual ~DisplayPluginDatabase() = default;

    const QList<DisplayPluginCategory>& GetCategories() const { return mCategories; }
    // True and the record copied out when a kind of that class name exists; the record stays as it
    // was otherwise.
    bool FindDisplay(const QString& className, DisplayPluginInfo& info) const;
    // The class names of the kinds offered to the user (every category but the internal one), in
    // registry order.
    QStringList OfferedClassNames() const;

    // Adds a kind under the category of that id (made when missing); false when the class name is
    // taken. For kinds that live outside the built-in set, such as the test display.
    bool RegisterDisplay(int categoryId, const DisplayPluginInfo& info);

    int PageTemplateCount() const { return mPageTemplates.size(); }
    // Copies the layout at the index; nothing for an index out of range.
    void GetPageTemplate(int index, DisplayPageTemplate& out) const;

private:
    DisplayPluginDatabase();

    QList<DisplayPluginCategory> mCategories;
    QList<DisplayPageTemplate> mPageTemplates;
};
