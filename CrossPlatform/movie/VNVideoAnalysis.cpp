/*
 * Builds the analysis variant of the movie display: three prompt buttons in the start container
 * and an element of its own around the base display's XML. The constructor passes
 * VideoAnalysisDisplay to the base, whose constructor then leaves its options page unfilled, and
 * adds the prompt itself. Save and Load use the same element name, so a renamed element no longer
 * matches in older documents.
 */
#include "CrossPlatform/movie/VNVideoAnalysis.h"

#include "_OrvikGUILib/CrossPlatform/widgets/ZTextButton.h"
#include "framework/core/language/ZResourceManager.h"
#include "framework/core/xml/XmlHelpers.h"

#include <QDomDocument>
#include <QDomElement>
#include <QIcon>

namespace OrvikVideo {

VNVideoAnalysis::VNVideoAnalysis(QGraphicsItem* parent)
    : VNVideoPlayer(parent, VideoAnalysisDisplay)
{
    setObjectName(ElementName());
    BuildPrompt();
}

VNVideoAnalysis::~VNVideoAnalysis() = default;

QObject* VNVideoAnalysis::Create()
{
    return new VNVideoAnalysis(nullptr);
}

QString VNVideoAnalysis::ElementName()
{
    return QStringLiteral("VNVideoAnalysis");
}

void VNVideoAnalysis::BuildPrompt()
{
    QGraphicsWidget* options = GetStartContainer();
    // A container that already has a layout stays as it is, so no second set of buttons is put
    // into it.
    if (!options || options->layout())
        return;
    struct PromptButton
    {
        const char* mIcon;
        int mText;
        const char* mObjectName;
        void (VNVideoAnalysis::*mSlot)();
    };
    const PromptButton prompts[] = {
        { "display_MovieFilm.ico", 10222, "Video_Player_Open_File_Label",
            &VNVideoAnalysis::SlotOpenFileDialog },
        { "Video.ico", 10223, "Explanatory_Recorder_Label", &VNVideoAnalysis::SlotChooseCamera },
        { "VideoData.ico", 10224, "Data_Recorder_Label", &VNVideoAnalysis::SlotChooseVideoSensor },
    };
    QList<QGraphicsLayoutItem*> buttons;
    for (const PromptButton& prompt : prompts) {
        const QIcon icon(ZResourceManager::GetImagePath(QString::fromLatin1(prompt.mIcon)));
        auto* button = new ZTextButton(options, ZResourceManager::GetString(prompt.mText), icon);
        button->setObjectName(QString::fromLatin1(prompt.mObjectName));
        button->ApplyAppearance();
        connect(button, &ZTextButton::clicked, this, prompt.mSlot);
        buttons.append(button);
    }
    LayOutPromptButtons(options, buttons);
}

void VNVideoAnalysis::Save(QDomElement& parent)
{
    QDomElement element = parent.ownerDocument().createElement(ElementName());
    // The base writes into the new element, which gives the nesting that Load looks for.
    VNVideoPlayer::Save(element);
    parent.appendChild(element);
}

void VNVideoAnalysis::Load(QDomElement& given)
{
    // A workbook item hands over the element it made around the display's own.
    const QDomElement element = XmlOwnElement(given, ElementName());
    // Without such a child this is a null element, and the base's Load still runs with it.
    QDomElement player = element.firstChildElement(VNVideoPlayer::ClassName());
    VNVideoPlayer::Load(player);
}

} // namespace OrvikVideo
