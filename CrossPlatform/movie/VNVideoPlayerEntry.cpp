// The movie display's still pictures from the staging folder, the snapshot camera's recorder use and
// the layouts of the entry and prompt buttons, which the image and video analysis displays build on.
#include "CrossPlatform/movie/EntryButtonColumnFitter.h"
#include "CrossPlatform/movie/VNVideoPlayer.h"

#include "_OrvikGUILib/CrossPlatform/widgets/VNImageLabel.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "framework/core/paths/ProgramPaths.h"
#include "framework/core/paths/ZPathConfinement.h"
#include "hardware/measurements/IVideoSensor.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/ZSnapshot.h"
#include "video/services/ZVideoServices.h"

#include <QDebug>
#include <QGraphicsLinearLayout>
#include <QImageReader>

using namespace OrvikVideo;

namespace {

// Loads, blanks and presents the snapshot picture, keeps count of the recorder use behind the
// snapshot sensor and arranges the buttons. A staged picture goes from a confined path through
// DecodePictureFile into mSnapshotImage, which the display owns, and PresentSnapshotPicture then
// copies it to the viewer label. Code that changes mSnapshotImage must present it again, since the
// label does not follow it. The recorder use is independent of the picture:
// mSnapshotSensorRecorder is set just while a use is held. The two layout methods differ in
// whether buttons are centred singly or share a column.
constexpr qreal EntryButtonSpacing = 5;
// Serves as a maximum size far above that of a screen, so that it sets no practical limit.
constexpr qreal EntryLargeSize = 100000;
const QLatin1String EntryImagesPrefix("images/");

} // namespace

// On failure picture is null and the reason is logged; telling the user is left to the caller.
bool VNVideoPlayer::DecodePictureFile(const QString& path, QImage& picture)
{
    picture = QImage();
    QImageReader reader(path);
    // The size comes from the header: a huge picture is refused before anything is allocated for it.
    const QSize size = reader.size();
    // A format whose reader cannot tell the size in advance is refused here too, because the limit
    // below could not be applied to it.
    if (!size.isValid()) {
        qWarning().noquote() << "Movie display: not a picture:" << path << reader.errorString();
        return false;
    }
    // A side of exactly MaxPictureSide still passes.
    if (size.width() > MaxPictureSide || size.height() > MaxPictureSide) {
        qWarning().noquote() << "Movie display: the picture" << path << "is" << size.width() << "x"
                             << size.height() << "pixels, more than" << MaxPictureSide << "a side; refused";
        return false;
    }
    if (!reader.read(&picture) || picture.isNull()) {
        qWarning().noquote() << "Movie display: the picture cannot be read:" << path << reader.errorString();
        // A failed read may leave part of a picture behind; it is cleared so that callers do not
        // show it.
        picture = QImage();
        return false;
    }
    return true;
}

// Moves the recorder use from the old sensor to the new one. A null sensor just gives up the use
// held.
void VNVideoPlayer::SetSnapshotSensor(Korvel::IVideoSensor* sensor)
{
    if (sensor == mSnapshotSensor)
        return;
    ZVideoServices* services = Services();
    IVideoRecorder* previous = mSnapshotSensorRecorder;
    mSnapshotSensorRecorder = nullptr;
    mSnapshotSensor = sensor;
    // The new use first, so that a recorder both sensors share never drops to no use in between.
    IVideoRecorder* recorder = sensor && !sensor->HasPreExistingRecorder() ? sensor->GetRecorder() : nullptr;
    if (recorder && services && services->RetainVideoRecorder(recorder) > 0)
        mSnapshotSensorRecorder = recorder;
    // With a shared recorder at 1 use, the count goes 1, 2, 1. Releasing first would take it
    // through 0.
    if (previous && services)
        services->ReleaseVideoRecorder(previous);
}

// Centres the buttons as a block, each at its own width in a row of its own. The container takes
// ownership of the layout.
void VNVideoPlayer::LayOutEntryButtons(QGraphicsWidget* container, const QList<QGraphicsLayoutItem*>& buttons)
{
    if (!container)
        return;
    auto* column = new QGraphicsLinearLayout(Qt::Vertical);
    column->setSpacing(EntryButtonSpacing);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    for (QGraphicsLayoutItem* button : buttons) {
        auto* row = new QGraphicsLinearLayout(Qt::Horizontal);
        row->setSpacing(EntryButtonSpacing);
        row->setContentsMargins(0, 0, 0, 0);
        // The stretches on both sides take up the spare width, which would otherwise go to the
        // button.
        row->addStretch();
        row->addItem(button);
        row->setAlignment(button, Qt::AlignCenter);
        row->addStretch();
        column->addItem(row);
    }
    column->addStretch();
    container->setMaximumSize(EntryLargeSize, EntryLargeSize);
    container->setLayout(column);
    // The buttons stay whole in a display of a small pane.
    QList<ZTextButton*> texts;
    for (QGraphicsLayoutItem* button : buttons) {
        // Items that are not ZTextButton are laid out like the rest but left out of the fitting.
        if (auto* text = dynamic_cast<ZTextButton*>(button))
            texts.append(text);
    }
    new EntryButtonColumnFitter(container, texts, EntryButtonSpacing);
}

// Builds one column inside a row, the reverse of LayOutEntryButtons, so the buttons share the
// width of the column instead of being centred one by one.
void VNVideoPlayer::LayOutPromptButtons(
    QGraphicsWidget* optionsWidget, const QList<QGraphicsLayoutItem*>& buttons)
{
    if (!optionsWidget)
        return;
    auto* column = new QGraphicsLinearLayout(Qt::Vertical);
    column->setSpacing(EntryButtonSpacing);
    column->setContentsMargins(0, 0, 0, 0);
    column->addStretch();
    for (QGraphicsLayoutItem* button : buttons) {
        column->addItem(button);
        column->setAlignment(button, Qt::AlignVCenter);
    }
    column->addStretch();
    auto* row = new QGraphicsLinearLayout(Qt::Horizontal);
    row->setContentsMargins(0, 0, 0, 0);
    // An explicit minimum of 0 replaces the one worked out from the buttons, so they do not keep
    // the widget from shrinking.
    row->setMinimumSize(0, 0);
    row->setMaximumSize(EntryLargeSize, EntryLargeSize);
    row->addStretch();
    row->addItem(column);
    row->addStretch();
    optionsWidget->setLayout(row);
}

// Blanks the picture but keeps its size: an existing image is painted black rather than deleted.
void VNVideoPlayer::ClearSnapshotPicture()
{
    // An image without pixels cannot be filled, so it is removed and counts as no picture.
    if (mSnapshotImage && mSnapshotImage->isNull()) {
        delete mSnapshotImage;
        mSnapshotImage = nullptr;
    }
    if (mSnapshotImage)
        mSnapshotImage->fill(Qt::black);
    ShowBlankSnapshot();
    PresentSnapshotPicture();
}

// False means that the display now shows no picture; the previous one is not brought back.
bool VNVideoPlayer::LoadStagedPicture(const QString& storedName)
{
    const QString cleaned = ZPathConfinement::CleanRelativePath(storedName);
    // The name is cleaned and then resolved against the content folder, so a name leading out of
    // it yields no path. Without a staging folder there is nothing to resolve against.
    const QString path = cleaned.isEmpty() || !HasStagingDir()
        ? QString()
        : ZPathConfinement::Resolve(GetContentFolder(ContentRoot).absolutePath(), cleaned);
    QImage picture;
    if (path.isEmpty())
        qWarning().noquote() << "Movie display: the picture name" << storedName << "is refused; shown empty";
    // The old picture goes before the new one is tried, so a failed load cannot leave it on show
    // under the new name.
    delete mSnapshotImage;
    mSnapshotImage = nullptr;
    if (path.isEmpty() || !DecodePictureFile(path, picture)) {
        SlotSnapshotViewerClicked();
        PresentSnapshotPicture();
        return false;
    }
    mSnapshotImage = new ZSnapshot(picture);
    // A picture already in the images folder is saved under its own name instead of a new copy.
    const QString file = cleaned.mid(EntryImagesPrefix.size());
    // The prefix is 7 characters long: "images/ball.png" leaves "ball.png" and is remembered,
    // while "images/a/ball.png" leaves "a/ball.png" and is not, as it lies in a subfolder.
    if (cleaned.startsWith(EntryImagesPrefix) && !file.isEmpty() && !file.contains(QLatin1Char('/'))) {
        mSavedSnapshotName = file;
        // Qt gives an image a new cache key when its pixels are altered, so the key ties the saved
        // name to the picture as loaded.
        mSavedSnapshotKey = mSnapshotImage->cacheKey();
    }
    SlotSnapshotViewerClicked();
    PresentSnapshotPicture();
    return true;
}

// Does nothing without a recorder or with a page index of 0 or less. The page is brought up first,
// so that the preview starts in a visible place.
void VNVideoPlayer::ResumeCameraPreview()
{
    if (!mRecorder || mRecorderPageIndex <= 0)
        return;
    if (CurrentPageIndex() != mRecorderPageIndex)
        ShowPage(mRecorderPageIndex, true);
    mRecorder->Preview();
}

void VNVideoPlayer::PresentSnapshotPicture()
{
    auto* label = qobject_cast<VNImageLabel*>(mSnapshotViewer);
    if (!label)
        return;
    const VNImageLabel::ScaleOptions scale = label->GetScaleOption();
    // The label gets a pixmap of its own, so mSnapshotImage may be deleted afterwards. No image
    // gives an empty pixmap, which clears the label.
    label->SetPixmap(mSnapshotImage ? QPixmap::fromImage(*mSnapshotImage) : QPixmap(), QString());
    // An empty picture would bring the label back to its default scale.
    label->SetScaleOption(scale);
    label->update();
}
