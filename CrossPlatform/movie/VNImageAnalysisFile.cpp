// The image analysis display's element in the experiment file, and the image elements of older pages.
#include "CrossPlatform/movie/VNImageAnalysis.h"

#include "_OrvikDataCommonLib/CrossPlatform/data/bundle/IDataBundle.h"
#include "_OrvikDataCommonLib/CrossPlatform/data/tokens/ZDataToken.h"
#include "_OrvikDataCommonLib/CrossPlatform/repository/ZDataRepository.h"
#include "_OrvikGUILib/CrossPlatform/widgets/VNDataSelector.h"
#include "framework/core/xml/XmlHelpers.h"
#include "video/services/IVideoRecorder.h"
#include "video/services/MediaRecorderState.h"

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>

namespace OrvikVideo {

namespace {

const QString ImageOlderElementName = QStringLiteral("VNImageElement");
const QString ImageScaleElement = QStringLiteral("ScaleOption");
const QString ImagePreferredModeKey = QStringLiteral("PreferredDisplayMode");
const QString ImageDataTokenElement = QStringLiteral("DataToken");
const QString ImageMeasurementPickerElement = QStringLiteral("MeasurementPicker");
const QString ImageRunPickerElement = QStringLiteral("RunPicker");
const QString ImagePreferPreviewKey = QStringLiteral("PreferPreview");
const QString ImageFileNameKey = QStringLiteral("FileName");
// Valid saved indexes are 0, 1 and 2; Load keeps the current scale option for any other number.
constexpr int ImageScaleCount = 3;

// Load takes a saved mode only when it is one of these three, so an unknown number in a file never
// reaches mPreferredDisplayMode.
bool IsKnownImageMode(int mode)
{
    return mode == VNVideoPlayer::DisplayModeNone || mode == VNVideoPlayer::DisplayModeImage
        || mode == VNVideoPlayer::DisplayModeSnapshotSource;
}

} // namespace

// The snapshot parts are written only in snapshot mode, with a bundle and a token that names a
// source. Load therefore has to treat each of them as optional.
void VNImageAnalysis::Save(QDomElement& parent)
{
    QDomDocument document = parent.ownerDocument();
    QDomElement element = document.createElement(ElementName());
    XmlWriteIntElement(element, ImageScaleElement, mScaleOption.GetIndex());
    element.setAttribute(ImagePreferredModeKey, QString::number(mPreferredDisplayMode));
    // Load looks for the base player's part among the children of this element, so it is handed
    // element and not parent.
    VNVideoPlayer::Save(element);
    if (mPreferredDisplayMode == DisplayModeSnapshotSource && mSnapshotBundle
        && !mSnapshotToken.GetEUID().isNull()) {
        QDomElement token = document.createElement(ImageDataTokenElement);
        ZDataToken input = mSnapshotToken;
        input.Save(token);
        element.appendChild(token);
        // This element and the run's are appended even without a picker, and are then empty. Load
        // restores a state only when both the element and its own picker exist.
        QDomElement measurement = document.createElement(ImageMeasurementPickerElement);
        if (mMeasurementPicker)
            mMeasurementPicker->SaveState(measurement);
        element.appendChild(measurement);
        QDomElement run = document.createElement(ImageRunPickerElement);
        if (mRunPicker)
            mRunPicker->SaveState(run);
        element.appendChild(run);
        // Only a recorder in preview leaves a mark; in any other state the attribute is absent,
        // which Load reads as no request for a preview.
        IVideoRecorder* recorder = GetRecorder();
        if (recorder && recorder->GetState() == MediaRecorderState::Preview)
            element.setAttribute(ImagePreferPreviewKey, QStringLiteral("1"));
    }
    parent.appendChild(element);
}

void VNImageAnalysis::Load(QDomElement& given)
{
    // A workbook item hands over the element it made around the display's own, which bears the same
    // name; the display's own element, or an older page's image element, may come alone.
    QDomElement element = XmlOwnElement(given, ElementName());
    if (element.tagName() != ElementName())
        element = XmlOwnElement(given, ImageOlderElementName);
    // A null element has an empty tag name: neither name was found, and the display keeps its
    // present state.
    if (element.tagName().isEmpty())
        return;

    // Starts from the current index. A saved 2 is applied; a saved 3 or -1 is logged and changes
    // nothing.
    int index = mScaleOption.GetIndex();
    if (XmlReadIntElement(element, ImageScaleElement, index)) {
        if (index >= 0 && index < ImageScaleCount)
            mScaleOption.SetIndex(index);
        else
            qWarning() << "Image analysis: the saved scale option" << index << "is unknown; it stays";
    }
    update();
    ApplyScaleOption();

    bool hasMode = false;
    // The current mode is the fallback, so the returned number alone does not show whether one was
    // read; hasMode does.
    const int mode = XmlIntAttributeOr(element, ImagePreferredModeKey, mPreferredDisplayMode, &hasMode);
    if (hasMode && IsKnownImageMode(mode)) {
        // The subscription goes with the mode, so that a reopened experiment follows recordings too.
        ListenToExperimentControl(mode == DisplayModeSnapshotSource);
        mPreferredDisplayMode = mode;
    } else if (element.hasAttribute(ImagePreferredModeKey)) {
        // Reached when the attribute is present but gave no known mode. A missing attribute stays
        // silent.
        qWarning() << "Image analysis: the saved display mode" << element.attribute(ImagePreferredModeKey)
                   << "is unknown; it stays" << mPreferredDisplayMode;
    }

    // An older image element ends here: it has no player part, token or pickers to read, and
    // OpenImage sets the display mode itself.
    if (element.tagName() == ImageOlderElementName) {
        OpenImage(element);
        return;
    }
    if (element.tagName() != ElementName()) {
        qDebug() << "Unknown WorkbookItem GUID in "
                 << "OrvikVideo::VNImageAnalysis::Open";
        return;
    }
    QDomElement player = element.firstChildElement(VNVideoPlayer::ClassName());
    VNVideoPlayer::Load(player);
    if (mPreferredDisplayMode != DisplayModeSnapshotSource)
        return;
    ShowAnalysisTools(false, false);
    if (!mSnapshotBundle)
        return;
    QDomElement tokenElement = element.firstChildElement(ImageDataTokenElement);
    if (!tokenElement.isNull()) {
        ZDataToken token;
        token.Load(tokenElement);
        // A source that is not found is only reported; the token is applied all the same, so the
        // saved choice is kept.
        ZDataRepository* repository = ZDataRepository::Instance();
        if (!repository || !repository->FindDataSource(token.GetEUID()))
            qWarning() << "Image analysis: the saved snapshot measurement" << token.GetEUID()
                       << "is not in the experiment";
        ApplySnapshotToken(token);
        // Set after ApplySnapshotToken, which connects only when the token's source differs from
        // this id. Set earlier, it would make the source look connected already and the connection
        // would be skipped.
        mSnapshotSourceId = token.GetEUID();
    }
    // The pickers come after the token, because applying it writes plain text into them through
    // LabelPickers.
    QDomElement measurement = element.firstChildElement(ImageMeasurementPickerElement);
    if (mMeasurementPicker && !measurement.isNull())
        mMeasurementPicker->RestoreState(measurement);
    QDomElement run = element.firstChildElement(ImageRunPickerElement);
    if (mRunPicker && !run.isNull())
        mRunPicker->RestoreState(run);
    // Comes last because the recorder may only be set while the token above is applied, when its
    // source is connected.
    bool preview = false;
    if (XmlReadBoolAttribute(element, ImagePreferPreviewKey, preview) && preview && GetRecorder())
        GetRecorder()->Preview();
}

void VNImageAnalysis::OpenImage(QDomElement& element)
{
    QString name = element.attribute(ImageFileNameKey);
    // A saved "pics\a.png" becomes "pics/a.png", the separator Qt uses on every platform.
    name.replace(QLatin1Char('\\'), QLatin1Char('/'));
    VNVideoPlayer::SetDisplayMode(DisplayModeImage);
    SetDisplayType(OlderImageDisplay);
    ShowPage(GetPicturePageIndex(), false);
    // With an empty name the picture page is shown but no picture is loaded and the run ID stays.
    // Otherwise the run ID is cleared whether or not the picture was found.
    if (!name.isEmpty()) {
        if (!LoadStagedPicture(name))
            ShowMissingPicture(name);
        SetRunID(QUuid());
    }
    RequestRebuild(
        QStringLiteral("void __cdecl OrvikVideo::VNImageAnalysis::OpenImage(class QDomElement &)"));
}

} // namespace OrvikVideo
