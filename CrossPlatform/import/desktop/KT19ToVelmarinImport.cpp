/*
 * Brings an older desktop file's display windows into one workbook. The constructor settles
 * whether the file can be read and which interface its sensors move to; ImportWorkspace does the
 * page work later. It measures the pages first, because they share one size, then walks the same
 * windows again: it reads a page's displays, saves the page and lets each display write its items
 * into it. Problems met on the way gather in members that GetImportMessage turns into text, so
 * that message is complete only after ImportWorkspace has run.
 */
#include "CrossPlatform/import/desktop/KT19ToVelmarinImport.h"

#include "CrossPlatform/app/ApplicationPaths.h"
#include "CrossPlatform/app/FileException.h"
#include "CrossPlatform/import/container/Compartment.h"
#include "CrossPlatform/import/desktop/KTDigitsImport.h"
#include "CrossPlatform/import/desktop/KTFFTImport.h"
#include "CrossPlatform/import/desktop/KTHistogramImport.h"
#include "CrossPlatform/import/desktop/KTMeterImport.h"
#include "CrossPlatform/import/desktop/KTMovieImport.h"
#include "CrossPlatform/import/desktop/KTPictureImport.h"
#include "CrossPlatform/import/desktop/KTRead.h"
#include "CrossPlatform/import/desktop/KTScopeImport.h"
#include "CrossPlatform/import/desktop/KTTableImport.h"
#include "CrossPlatform/import/desktop/KTTextImport.h"
#include "CrossPlatform/import/items/Page.h"
#include "CrossPlatform/import/items/Workbook.h"
#include "CrossPlatform/sensorsetup/ChooseImportInterfaceDialog.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/naming/ZNumberedObjectID.h"
#include "framework/constants/ImportJournalConstants.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/platform/CurrentWorkspace.h"
#include "framework/core/platform/IWorkspace.h"
#include "framework/core/platform/ProgressSteps.h"
#include "framework/core/ui/IUserAsker.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QApplication>
#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>

#include <algorithm>

namespace {

constexpr int Kt19NumberedNameText = 12980;
constexpr int Kt19WsMasterPageText = 10965;
// The text behind this id needs a placeholder, since the page number is put in with arg().
constexpr int Kt19WsPageText = 10168;
constexpr int Kt19WsMediaMessageText = 61677;
constexpr int Kt19WsNoPagesText = 61685;
constexpr int32_t Kt19WsLongestTitle = 256;
// The class ids in the table below are 38 characters long with their braces, so they fit well
// within this bound.
constexpr int32_t Kt19WsLongestClassId = 64;
// Two edges held to this differ by at most 2000000000, which still fits a 32-bit int (2147483647).
constexpr int32_t Kt19WsLargestStoredValue = 1000000000;

// Record numbers in a display window's compartment. They belong to the stored format: with a
// changed number the read misses its record.
enum Kt19WsWindowRecord : uint16_t {
    Kt19WsWindowWidth = 1,
    Kt19WsWindowHeight = 3,
    Kt19WsWindowTitle = 8,
    Kt19WsPageChild = 9,
    Kt19WsSingleDisplay = 13,
    Kt19WsMasterPageChild = 15,
    Kt19WsLocked = 18
};
// The two records run in parallel: the n-th rectangle is the place of the n-th display child.
enum Kt19WsPageRecord : uint16_t { Kt19WsDisplayChild = 10, Kt19WsDisplayRectangle = 11 };
// Compared with Compartment::GetKind(). Only Kt19WsDataDisplay needs its class id read as well to
// find the importer.
enum Kt19WsDisplayKind : uint8_t {
    Kt19WsDataDisplay = 0,
    Kt19WsTextDisplay = 1,
    Kt19WsPictureDisplay = 2,
    Kt19WsMovieDisplay = 3,
    Kt19WsLinkedTextDisplay = 4
};
constexpr uint16_t Kt19WsDisplayClassRecord = 1;

// Where a display goes that has no place of its own.
const QRectF Kt19WsWholePage(0.01, 0.01, 0.98, 0.98);

// A new kind needs a row in Kt19WsDisplayClasses and a case in CreateDisplayImport. Without the
// case the search runs on past the row and the display is logged as not imported.
enum class Kt19WsDataKind { Graph, Table, Digits, Meter, Scope, FFT, Histogram };
struct Kt19WsDisplayClass
{
    const char* mClassId;
    Kt19WsDataKind mKind;
};
// Compared as exact text, so braces and letter case have to be those stored in the file.
constexpr Kt19WsDisplayClass Kt19WsDisplayClasses[] = {
    { "{31B7B559-FD30-11D0-835B-006097DF6F3A}", Kt19WsDataKind::Graph },
    { "{1D3D2003-AD5E-11D1-918B-006008C60881}", Kt19WsDataKind::Table },
    { "{E306A375-7893-11D1-8169-00609730B9EA}", Kt19WsDataKind::Digits },
    { "{D04A0CF7-0631-11D2-9200-006008C60881}", Kt19WsDataKind::Meter },
    { "{9F5096D9-3082-11D2-83C7-006097DF6F3A}", Kt19WsDataKind::Scope },
    { "{7B14A451-5C69-11D2-83DF-006097DF6F3A}", Kt19WsDataKind::FFT },
    { "{C502E651-1B9E-11D2-83C3-006097DF6F3A}", Kt19WsDataKind::Histogram },
};

// The DeviceType number for the signal generator's page tool, chosen by target interface; a type
// without a branch of its own gets 4.
int32_t Kt19WsSignalGeneratorDeviceType(int32_t interfaceType)
{
    if (interfaceType == ChooseImportInterfaceDialog::RQ940Type)
        return 1;
    return interfaceType == ChooseImportInterfaceDialog::RQ620Type ? 6 : 4;
}

} // namespace

// Throws FileException for a file that cannot be read whole, so no importer object exists for one.
// May open a modal dialog, therefore construct it where the user can be asked.
KT19ToVelmarinImport::KT19ToVelmarinImport(const QString& path)
    : KT19ExperimentImport(path)
    , mSourceFolder(QFileInfo(path).absolutePath())
{
    // The registry is static and outlives an importer; entries left by an earlier import would
    // otherwise mix with this file's keys.
    TextEntries().clear();
    // Opened empty, an unreadable file would look like a converted one; a cut-off copy would lose its
    // later parts without a word.
    if (!IsOpen() || !HasTopLevel() || IsCutOff())
        throw FileException(FileError::FromOwn(FileError::OlderFileUnreadable, path));
    // A file that already names a newer interface needs no choice: the dialog is skipped and the
    // target interface type is not set here.
    if (NamesNewerInterface())
        return;
    SetTargetInterfaceType(ChooseInterface());
}

KT19ToVelmarinImport::~KT19ToVelmarinImport() = default;

// One registry for the whole process, created at the first call. Each new importer empties it, so
// finish one import before constructing the next.
KT19ToVelmarinImport::TextEntryRegistry& KT19ToVelmarinImport::TextEntries()
{
    static TextEntryRegistry registry;
    return registry;
}

int32_t KT19ToVelmarinImport::ChooseInterface()
{
    // Widgets need a QApplication. Under a plain QCoreApplication, such as a command-line run, the
    // cast gives null and the default type is taken with a warning in place of a dialog.
    if (!qobject_cast<QApplication*>(QCoreApplication::instance())) {
        qWarning().noquote() << "KT19ToVelmarinImport : no window to ask on which interface the older set-up"
                                " sits; it goes onto interface type"
                             << DefaultInterfaceType;
        return DefaultInterfaceType;
    }
    // The count matches the three AdvanceProgressStep calls below; change them together.
    ProgressSteps steps(3);
    BeginProgressSteps(steps);
    QWidget* parent = dynamic_cast<QWidget*>(GetCurrentWorkspace());
    ChooseImportInterfaceDialog dialog(parent, !HasSignalGenerator());
    AdvanceProgressStep(steps);
    const ApplicationPaths& paths = GetApplicationPaths();
    // The last used interface is preselected, with the legacy setting as fallback. 0 means nothing
    // is stored; if both are 0, the dialog keeps its own initial selection.
    int preselection = paths.GetLastInterfaceType();
    if (preselection == 0)
        preselection = paths.GetLegacyLastInterfaceType();
    if (preselection != 0)
        dialog.SelectInterface(preselection);
    AdvanceProgressStep(steps);
    // Centred over the workspace when that is a widget. adjustSize() comes first because the
    // offset is taken from the dialog's final rectangle.
    if (parent) {
        dialog.adjustSize();
        dialog.move(parent->geometry().center() - dialog.rect().center());
    }
    AdvanceProgressStep(steps);
    // The progress steps are closed before the dialog runs, so they do not stay open while the
    // user decides.
    EndProgressSteps(steps);
    IUserAsker::Instance().RunDialog(&dialog);
    // Read from the dialog after it closes; the result of RunDialog plays no part in the choice.
    return dialog.mTargetInterfaceType;
}

// True if either this class or the base has something to say; keep the conditions in step with the
// parts that GetImportMessage collects.
bool KT19ToVelmarinImport::HasImportMessage()
{
    return mNoPages || !mMediaProblems.isEmpty() || KT19ExperimentImport::HasImportMessage();
}

// Joins the parts that apply with a blank line between them: missing pages first, then media
// problems one per line, then the base importer's message. Empty when none applies.
QString KT19ToVelmarinImport::GetImportMessage()
{
    QStringList parts;
    if (mNoPages)
        parts << ZResourceManager::GetString(Kt19WsNoPagesText);
    if (!mMediaProblems.isEmpty())
        parts << ZResourceManager::GetString(Kt19WsMediaMessageText) + QLatin1Char('\n')
                + mMediaProblems.join(QLatin1Char('\n'));
    if (KT19ExperimentImport::HasImportMessage())
        parts << KT19ExperimentImport::GetImportMessage();
    return parts.join(QStringLiteral("\n\n"));
}

QString KT19ToVelmarinImport::GetDuplicateNameFormat() const
{
    return ZResourceManager::GetString(Kt19NumberedNameText);
}

// Only picks and constructs the importer; the caller still has to call ReadDisplay and later
// WriteItems. Text, picture and movie displays are told apart by kind alone, data displays by
// their class id.
std::unique_ptr<KTDisplayImport> KT19ToVelmarinImport::CreateDisplayImport(
    Compartment& display, const QRectF& pageRect) const
{
    const uint8_t kind = display.GetKind();
    switch (kind) {
    case Kt19WsDataDisplay:
        break;
    case Kt19WsTextDisplay:
    case Kt19WsLinkedTextDisplay:
        return std::make_unique<KTTextImport>(pageRect, kind == Kt19WsLinkedTextDisplay);
    case Kt19WsPictureDisplay:
        return std::make_unique<KTPictureImport>(pageRect);
    case Kt19WsMovieDisplay:
        return std::make_unique<KTMovieImport>(pageRect, mSourceFolder);
    default:
        qDebug().noquote() << "KT19ToVelmarinImport : a display of kind" << kind << "is not imported";
        return nullptr;
    }
    const QString classId = KTRead::TextOr(display, Kt19WsDisplayClassRecord, 1, Kt19WsLongestClassId);
    for (const Kt19WsDisplayClass& entry : Kt19WsDisplayClasses) {
        // The table holds a handful of rows, so a linear search is enough.
        if (classId != QLatin1String(entry.mClassId))
            continue;
        switch (entry.mKind) {
        case Kt19WsDataKind::Graph:
            // Data displays get this importer itself by reference, so they must not outlive it.
            return std::make_unique<KTGraphImport>(pageRect, *this);
        case Kt19WsDataKind::Table:
            return std::make_unique<KTTableImport>(pageRect, *this);
        case Kt19WsDataKind::Digits:
            return std::make_unique<KTDigitsImport>(pageRect, *this);
        case Kt19WsDataKind::Meter:
            return std::make_unique<KTMeterImport>(pageRect, *this);
        case Kt19WsDataKind::Scope:
            return std::make_unique<KTScopeImport>(pageRect, *this);
        case Kt19WsDataKind::FFT:
            return std::make_unique<KTFFTImport>(pageRect, *this);
        case Kt19WsDataKind::Histogram:
            return std::make_unique<KTHistogramImport>(pageRect, *this);
        }
    }
    qDebug().noquote() << "KT19ToVelmarinImport : display class" << classId << "is not imported";
    return nullptr;
}

// Gives one fraction per rectangle, in the same order, so that callers can pair them by index. On
// a page of 1200 × 600 at the origin, a rectangle at (300, 150) sized 600 × 300 becomes x 0.25, y
// 0.25, width 0.5, height 0.5 before OnPage.
QList<QRectF> KT19ToVelmarinImport::ToPageFractions(const QRect& page, const QList<QRect>& rectangles)
{
    QList<QRectF> fractions;
    for (const QRect& rectangle : rectangles) {
        // Taken in 64 bits, since the difference of two 32-bit coordinates may not fit in 32. An
        // edge before the page moves to 0; with the page at the origin, as ImportWorkspace passes
        // it, one beyond 3000 goes to 0 too.
        int64_t top = int64_t(rectangle.top()) - page.top();
        if (top < 0)
            top = 0;
        else if (top > LargestCoordinate)
            top = page.top();
        int64_t left = int64_t(rectangle.left()) - page.left();
        if (left < 0)
            left = 0;
        else if (left > LargestCoordinate)
            left = page.left();
        QRectF fraction(0.0, 0.0, 0.0, 0.0);
        // A page of no extent on an axis leaves that axis at 0.
        if (page.height() != 0) {
            // setY() moves the top edge and keeps the bottom, which alters the height, so
            // setHeight() has to follow it. The same holds for setX() and setWidth() below.
            fraction.setY(double(top) / page.height());
            fraction.setHeight(double(rectangle.height()) / page.height());
        }
        if (page.width() != 0) {
            fraction.setX(double(left) / page.width());
            fraction.setWidth(double(rectangle.width()) / page.width());
        }
        fractions.append(KTDisplayImport::OnPage(fraction));
    }
    return fractions;
}

// The budget is shared by all windows of one pass and counts master pages too: starting at 256, a
// window with a master page and three others leaves 252. master tells whether the first entry is
// the master page.
std::vector<std::unique_ptr<Compartment>> KT19ToVelmarinImport::PagesOf(
    Compartment& window, int32_t& budget, bool& master)
{
    std::vector<std::unique_ptr<Compartment>> pages;
    master = false;
    if (budget > 0) {
        if (std::unique_ptr<Compartment> first = KTRead::Child(window, Kt19WsMasterPageChild, 1)) {
            pages.push_back(std::move(first));
            master = true;
            --budget;
        }
    }
    for (int32_t n = 1;; ++n) {
        std::unique_ptr<Compartment> page = KTRead::Child(window, Kt19WsPageChild, n);
        if (!page)
            break;
        // Tested only once a further page has been found, so a file with exactly the permitted
        // number of pages gets no note.
        if (budget <= 0) {
            ImportHelper::ImportLimits::NoteFirstTaken(MaximumPages, "pages");
            break;
        }
        pages.push_back(std::move(page));
        --budget;
    }
    return pages;
}

// Stops at the first rectangle that cannot be read, so the list has no gaps and index n - 1
// belongs to display n.
QList<QRect> KT19ToVelmarinImport::RectanglesOf(Compartment& page)
{
    QList<QRect> rectangles;
    for (int32_t n = 1;; ++n) {
        int32_t values[4] = { 0, 0, 0, 0 };
        if (page.GetInt32Array(Kt19WsDisplayRectangle, 4, values, n) != Compartment::Ok)
            break;
        if (n > MaximumDisplays) {
            qDebug().noquote() << "KT19ToVelmarinImport : a page keeps only" << MaximumDisplays << "places";
            break;
        }
        // Far outside the page either way; held so that sides and edges stay integers.
        for (int32_t& value : values)
            value = std::clamp(value, -Kt19WsLargestStoredValue, Kt19WsLargestStoredValue);
        // The record holds left, top, right, bottom, while QRect takes a width and a height: 100,
        // 50, 400, 250 becomes 300 × 200 at (100, 50).
        rectangles.append(QRect(values[0], values[1], values[2] - values[0], values[3] - values[1]));
    }
    KTRead::Clear(page);
    return rectangles;
}

// Finds the one extent that all pages are scaled to: the largest need of any page or its window.
// It starts with the same budget and window limit as ImportWorkspace, so it measures the pages
// that are written.
KT19ToVelmarinImport::PageExtent KT19ToVelmarinImport::MeasurePages()
{
    PageExtent extent;
    int32_t budget = MaximumPages;
    for (int32_t w = 0; w < MaximumWindows; ++w) {
        std::unique_ptr<Compartment> window = FindTopLevel(DisplayWindow, w);
        if (!window)
            break;
        // The first window's lock decides for every page of the workbook.
        if (w == 0)
            extent.mLocked = KTRead::Bool(*window, Kt19WsLocked);
        const int32_t width = KTRead::IntOr(*window, Kt19WsWindowWidth, 0);
        const int32_t height = KTRead::IntOr(*window, Kt19WsWindowHeight, 0);
        // One window that is not a single display is enough to give all pages a size.
        if (!KTRead::Bool(*window, Kt19WsSingleDisplay))
            extent.mAnyWorkbook = true;
        bool master = false;
        for (std::unique_ptr<Compartment>& page : PagesOf(*window, budget, master)) {
            QRect bounds;
            int32_t right = 0;
            int32_t bottom = 0;
            for (const QRect& rectangle : RectanglesOf(*page)) {
                // A rectangle reaching outside 0 to 3000 on any side is left out, so a stray one
                // cannot blow up the page and shrink everything else. The sums are 64-bit to rule
                // out overflow.
                const auto onPage = [](int64_t value) { return value >= 0 && value <= LargestCoordinate; };
                if (!onPage(rectangle.left()) || !onPage(rectangle.top())
                    || !onPage(int64_t(rectangle.left()) + rectangle.width())
                    || !onPage(int64_t(rectangle.top()) + rectangle.height()))
                    continue;
                bounds = bounds.united(rectangle);
                right = std::max(right, rectangle.right());
                bottom = std::max(bottom, rectangle.bottom());
            }
            // With a window width of 640 and one rectangle from 20 to 800, the candidates are 640,
            // 780 and 799, as QRect::right() is left + width - 1; the page becomes 799 wide.
            extent.mWidth = std::max({ extent.mWidth, width, bounds.width(), right });
            extent.mHeight = std::max({ extent.mHeight, height, bounds.height(), bottom });
        }
    }
    return extent;
}

// Adds one generator instance to the page, reusing a palette that the page already has.
// ImportWorkspace calls it for each page, and only when the file has a generator.
void KT19ToVelmarinImport::AddSignalGeneratorTool(QDomElement& page) const
{
    QDomDocument document = page.ownerDocument();
    QDomElement palette = page.firstChildElement(QStringLiteral("PageToolPalette"));
    if (palette.isNull()) {
        palette = document.createElement(QStringLiteral("PageToolPalette"));
        page.appendChild(palette);
    }
    const SignalGeneratorSettings& settings = GetSignalGenerator();
    QDomElement tool = document.createElement(QStringLiteral("ObjNameSignalGenerator"));
    palette.appendChild(tool);
    QDomElement instance = document.createElement(QStringLiteral("SGInstance"));
    tool.appendChild(instance);
    instance.setAttribute(QStringLiteral("EUID"), settings.mOutputEuid.toString());
    instance.setAttribute(QStringLiteral("Name"), settings.mOutputName);
    XmlWriteIntAttribute(
        instance, QStringLiteral("DeviceType"), Kt19WsSignalGeneratorDeviceType(GetTargetInterfaceType()));
    XmlWriteBoolAttribute(instance, QStringLiteral("Open"), false);
    QDomElement main = document.createElement(QStringLiteral("Main"));
    instance.appendChild(main);
    XmlWriteIntAttribute(main, QStringLiteral("WaveType"), settings.mWaveType);
    XmlWriteDoubleAttribute(main, QStringLiteral("Frequency"), settings.mFrequency);
    XmlWriteDoubleAttribute(main, QStringLiteral("Amplitude"), settings.mAmplitude);
    XmlWriteDoubleAttribute(main, QStringLiteral("DCVoltage"), settings.mDCVoltage);
    XmlWriteDoubleAttribute(main, QStringLiteral("Percent"), 100.0);
    QDomElement control = document.createElement(QStringLiteral("Control"));
    instance.appendChild(control);
    XmlWriteBoolAttribute(control, QStringLiteral("UseAuto"), settings.mAuto);
    // No setting is driven by an expression: the flags are off and the ids are null UUIDs, so the
    // values written above apply.
    for (const char* name : { "UseFrqExp", "UseAmpExp", "UseDCVExp", "UseActExp" })
        XmlWriteBoolAttribute(control, QString::fromLatin1(name), false);
    for (const char* name : { "FrqExpId", "AmpExpId", "DCVExpId", "ActExpId" })
        control.setAttribute(QString::fromLatin1(name), QUuid().toString());
}

void KT19ToVelmarinImport::ImportWorkspace(QDomElement& element)
{
    QDomElement workbook = VelmarinImportHelper::Workbook::Save(element);
    // Looked up as a sibling of the given element, so the data repository has to be in the
    // document by now. If it is not, the null element carries through both lookups and no
    // selection scopes are written.
    QDomElement selections = element.parentNode()
                                 .firstChildElement(QStringLiteral("DataRepository"))
                                 .firstChildElement(QStringLiteral("SelectionManager"));
    const PageExtent extent = MeasurePages();
    int32_t pageNumber = 0;
    int32_t budget = MaximumPages;
    for (int32_t w = 0; w < MaximumWindows; ++w) {
        std::unique_ptr<Compartment> window = FindTopLevel(DisplayWindow, w);
        if (!window)
            break;
        // Looks one window ahead at the last permitted index, so the note appears only when
        // something is really left out.
        if (w + 1 == MaximumWindows && FindTopLevel(DisplayWindow, w + 1))
            qDebug().noquote() << "KT19ToVelmarinImport : only" << MaximumWindows
                               << "display windows are imported";
        const bool single = KTRead::Bool(*window, Kt19WsSingleDisplay);
        const QString title = KTRead::TextOr(*window, Kt19WsWindowTitle, 1, Kt19WsLongestTitle);
        bool hasMaster = false;
        std::vector<std::unique_ptr<Compartment>> pages = PagesOf(*window, budget, hasMaster);
        for (size_t p = 0; p < pages.size(); ++p) {
            Compartment& pageCompartment = *pages[p];
            const bool master = hasMaster && p == 0;
            const QList<QRect> rectangles = RectanglesOf(pageCompartment);
            // Starting point for single-display windows and for files without any workbook window:
            // the first display gets this entry, further ones the same place through the fallback
            // below.
            QList<QRectF> fractions { Kt19WsWholePage };
            QSizeF size(-1.0, -1.0);
            if (extent.mAnyWorkbook) {
                if (extent.mWidth > 0 && extent.mHeight > 0)
                    size = QSizeF(extent.mWidth, extent.mHeight);
                // The page is the measured extent, not the window's own size, so places keep their
                // proportions across windows of different sizes.
                if (!single)
                    fractions = ToPageFractions(QRect(0, 0, extent.mWidth, extent.mHeight), rectangles);
            }
            std::vector<std::unique_ptr<KTDisplayImport>> displays;
            for (int32_t i = 1;; ++i) {
                std::unique_ptr<Compartment> display = KTRead::Child(pageCompartment, Kt19WsDisplayChild, i);
                if (!display)
                    break;
                if (i > MaximumDisplays) {
                    qDebug().noquote()
                        << "KT19ToVelmarinImport : a page keeps only" << MaximumDisplays << "displays";
                    break;
                }
                // More displays than places: the others take the whole page.
                const QRectF place = i <= fractions.size() ? fractions.at(i - 1) : Kt19WsWholePage;
                // A display that is not imported still uses up its index, so the ones after it
                // keep their own rectangles.
                if (std::unique_ptr<KTDisplayImport> import = CreateDisplayImport(*display, place)) {
                    import->ReadDisplay(*display);
                    displays.push_back(std::move(import));
                }
            }
            QString name = title;
            // A single-display window keeps its title as the page name; the others are named by
            // resource text. Names count from 1, pageNumber from 0.
            if (!single)
                name = master ? ZResourceManager::GetString(Kt19WsMasterPageText)
                              : ZResourceManager::GetString(Kt19WsPageText).arg(pageNumber + 1);
            VelmarinImportHelper::Page page(name, pageNumber, master);
            page.mMarginsEnabled = single;
            page.mLocked = extent.mLocked;
            page.mPageSize = size;
            QDomElement pageElement = page.Save(workbook);
            // Master pages take no number of their own. A master page with two pages gives the
            // numbers 0, 0 and 1, and the next window goes on at 2. They get no selection scope
            // either.
            if (!master) {
                ++pageNumber;
                if (!selections.isNull()) {
                    QDomElement scope
                        = element.ownerDocument().createElement(QStringLiteral("SelectionScope"));
                    scope.setAttribute(QStringLiteral("SelectionScopeID"), page.mEuid.toString());
                    selections.appendChild(scope);
                }
            }
            if (GetSignalGenerator().mPresent)
                AddSignalGeneratorTool(pageElement);
            // Items go in only now because they need the saved page's element. Problems are
            // collected after WriteItems, so those it meets are included.
            for (std::unique_ptr<KTDisplayImport>& display : displays) {
                display->WriteItems(pageElement);
                mMediaProblems << display->GetProblems();
            }
        }
    }
    // Master pages are not counted, so a file with nothing but a master page comes here as well.
    if (pageNumber == 0) {
        // The experiment still opens on a page; the open's message says why it is empty.
        const VelmarinImportHelper::Page page(ZResourceManager::GetString(Kt19WsPageText).arg(1), 0, false);
        page.Save(workbook);
        mNoPages = true;
    }
    // Pages the user adds later take the numbers after these.
    for (int32_t n = 0; n < pageNumber; ++n)
        ZNumberedObjectID::Create(WorkbookPageNamespace);
}
