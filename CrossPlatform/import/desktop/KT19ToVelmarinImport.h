#pragma once
#include "CrossPlatform/import/desktop/KT19ExperimentImport.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QRectF>
#include <QStringList>

#include <memory>

class KTDisplayImport;

// The program's importer of older desktop files. A file set up on an older analog interface asks at
// construction on which interface its sensors shall sit; the workspace turns the file's display
// windows into the pages of one workbook, each display into items at its old place. Main thread.
class KT19ToVelmarinImport : public KT19ExperimentImport
{
public:
    static constexpr int32_t DefaultInterfaceType = 13;
    // Bounds of what one file may make the workspace create.
    static constexpr int32_t MaximumWindows = 256;
    static constexpr int32_t MaximumPages = 256;
    static constexpr int32_t MaximumDisplays = 256;
    // Rectangle values beyond this are no place on a page.
    static constexpr int32_t LargestCoordinate = 3000;

    // Older text-entry key → (object name, text); shared by the text displays of one import.
    using TextEntryRegistry = QMap<int32_t, QPair<QString, QString>>;

    explicit KT19ToVelmarinImport(const QString& path);
    ~KT19ToVelmarinImport() override;

    void ImportWorkspace(QDomElement& element) override;
    QString GetDuplicateNameFormat() const override;
    // Pictures and movies the workspace could not bring in, and what the counts' bounds left out, for
    // the message after the open.
    bool HasImportMessage() override;
    QString GetImportMessage() override;

    // The display import of a display compartment at that place; null for a kind that is not imported.
    std::unique_ptr<KTDisplayImport> CreateDisplayImport(Compartment& display, const QRectF& pageRect) const;
    // The rectangles as fractions of the page rectangle, each held on the page.
    static QList<QRectF> ToPageFractions(const QRect& page, const QList<QRect>& rectangles);
    // The signal generator's page tool, as the older file set it, into the page's tool palette.
    void AddSignalGeneratorTool(QDomElement& page) const;

    static TextEntryRegistry& TextEntries();

private:
    struct PageExtent
    {
        int32_t mWidth = 0;
        int32_t mHeight = 0;
        bool mAnyWorkbook = false;
        bool mLocked = false;
    };
    // The interface the user picks; 13 when nobody can be asked.
    int32_t ChooseInterface();
    PageExtent MeasurePages();
    // The window's page compartments, the master page first; at most budget of them.
    static std::vector<std::unique_ptr<Compartment>> PagesOf(
        Compartment& window, int32_t& budget, bool& master);
    static QList<QRect> RectanglesOf(Compartment& page);

    // The folder of the imported file, where its movies are looked for first.
    QString mSourceFolder;
    QStringList mMediaProblems;
    // The file held no page with displays: the experiment opens on an empty page.
    bool mNoPages = false;
};
