#include "CrossPlatform/pages/DisplayPluginDatabase.h"
#include "framework/constants/DisplayConstants.h"

namespace {

// One built-in kind: class, object name, display type, size and the flags data options, draw border,
// show title, title below, on master page, tool bar when locked, selectable when locked.
struct BuiltInDisplay
{
    const QString* mClassName;
    const char* mObjectName;
    int mType;
    double mWidth;
    double mHeight;
    const char* mFlags;
    int mAlignment;
};

struct BuiltInCategory
{
    int mId;
    const char* mName;
    std::initializer_list<BuiltInDisplay> mDisplays;
};

DisplayPluginInfo MakeDisplayInfo(const BuiltInDisplay& display)
{
    DisplayPluginInfo info;
    info.mClassName = *display.mClassName;
    info.mObjectName = QLatin1String(display.mObjectName);
    info.mItemClassName = *display.mClassName == EmptyElementClass ? QStringLiteral("EmptyWorkbookItem")
                                                                   : QStringLiteral("StdWorkbookItem");
    info.mDisplayType = display.mType;
    info.mWidthFraction = display.mWidth;
    info.mHeightFraction = display.mHeight;
    bool* flags[] = { &info.mDataOptions, &info.mDrawBorder, &info.mShowTitle, &info.mTitleBelow,
        &info.mOnMasterPage, &info.mToolBarWhenLocked, &info.mSelectableWhenLocked };
    for (int i = 0; i < 7; ++i)
        *flags[i] = display.mFlags[i] == '1';
    info.mTitleAlignment = display.mAlignment;
    return info;
}

} // namespace

DisplayPluginDatabase* DisplayPluginDatabase::Instance()
{
    static DisplayPluginDatabase database;
    return &database;
}

DisplayPluginDatabase::DisplayPluginDatabase()
{
    const BuiltInCategory categories[] = {
        { 1, "Graphs",
            { { &LineGraphClass, "ObjNameLineGraph", 0, 1.0, 1.0, "1011011", 1 },
                { &ScopeClass, "ObjNameOscilloscope", 4, 1.0, 1.0, "1011011", 1 },
                { &SpectralAnalyzerClass, "ObjNameFFT", 5, 1.0, 1.0, "1011011", 1 },
                { &HistogramDisplayClass, "ObjNameFFT", 8, 1.0, 1.0, "1011011", 1 },
                { &CircuitDisplayClass, "ObjNameCircuit", 9, 1.0, 1.0, "1011011", 1 } } },
        { 7, "Internal", { { &SpecialLineGraphClass, "ObjNameLineGraph", 18, 1.0, 1.0, "1001011", 1 } } },
        { 3, "Meters",
            { { &DataDigitsClass, "ObjNameDigits", 3, 0.3333, 0.25, "1110011", 4 },
                { &DataMeterClass, "ObjNameMeter", 6, 0.4, 0.4, "1110011", 4 } } },
        { 2, "Tables",
            { { &DataTableClass, "ObjNameDataTable", 1, 0.35, 1.0, "1010011", 1 },
                { &BarMeterClass, "ObjNameDataTable", 7, 0.35, 1.0, "1010011", 1 } } },
        { 5, "Media",
            { { &TextEditClass, "ObjNameText", 14, 0.4, 0.25, "0000100", 4 },
                { &TextEntryClass, "ObjNameTextEntry", 15, 0.4, 0.25, "0100111", 4 },
                { &ImageElementClass, "ObjNamePicture", 18, 0.3333, 0.25, "0011100", 1 },
                { &VideoAnalysisClass, "ObjNameVideoAnalysis", 10, 0.5, 0.5, "1001011", 1 },
                { &ImageAnalysisClass, "ObjNameImageAnalysis", 11, 0.5, 0.5, "1011001", 1 },
                { &VideoPlayerClass, "ObjNameMovie", 12, 0.5, 0.5, "1001011", 1 } } },
        { 6, "Empty", { { &EmptyElementClass, "ObjNameEmpty", 17, 0.3333, 0.25, "0100001", 4 } } },
    };
    for (const BuiltInCategory& built : categories) {
        DisplayPluginCategory category;
        category.mId = built.mId;
        category.mName = QLatin1String(built.mName);
        for (const BuiltInDisplay& display : built.mDisplays)
            category.mDisplays.append(MakeDisplayInfo(display));
        mCategories.append(category);
    }
    // The layouts' entries come from their files beside the program, read with the registry's own work.
    for (const QString& file : DisplayPageTemplate::LayoutFileNames()) {
        DisplayPageTemplate layout;
        layout.mType = file.section(QLatin1Char('.'), 0, 0);
        layout.mName = layout.mType;
        mPageTemplates.append(layout);
    }
}

bool DisplayPluginDatabase::FindDisplay(const QString& className, DisplayPluginInfo& info) const
{
    for (const DisplayPluginCategory& category : mCategories) {
        for (const DisplayPluginInfo& display : category.mDisplays) {
            if (display.mClassName == className) {
                info = display;
                return true;
            }
        }
    }
    return false;
}

bool DisplayPluginDatabase::RegisterDisplay(int categoryId, const DisplayPluginInfo& info)
{
    DisplayPluginInfo existing;
    if (FindDisplay(info.mClassName, existing))
        return false;
    for (DisplayPluginCategory& category : mCategories) {
        if (category.mId == categoryId) {
            category.mDisplays.append(info);
            return true;
        }
    }
    DisplayPluginCategory category;
    category.mId = categoryId;
    category.mDisplays.append(info);
    mCategories.append(category);
    return true;
}

QStringList DisplayPluginDatabase::OfferedClassNames() const
{
    QStringList names;
    for (const DisplayPluginCategory& category : mCategories) {
        if (category.mId == 7)
            continue;
        for (const DisplayPluginInfo& display : category.mDisplays)
            names << display.mClassName;
    }
    return names;
}

void DisplayPluginDatabase::GetPageTemplate(int index, DisplayPageTemplate& out) const
{
    if (index >= 0 && index < mPageTemplates.size())
        out = mPageTemplates[index];
}
