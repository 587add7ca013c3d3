/*
 * Builds a page of wrapped text above a picture, choosing title, text and image file by the
 * instrument family. The choice is made once in the constructor, so a page keeps its family's
 * content for its whole life.
 */
#include "CrossPlatform/calibration/InstrumentCalibrationIntroductionPage.h"

#include "framework/core/language/ZResourceManager.h"

#include <QDebug>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QVBoxLayout>

namespace {

constexpr int IntroductionMaterialsTesterTitle = 12769;
constexpr int IntroductionMaterialsTesterText = 12770;
constexpr int IntroductionStressStrainTitle = 13623;
constexpr int IntroductionStressStrainText = 13624;

} // namespace

InstrumentCalibrationIntroductionPage::InstrumentCalibrationIntroductionPage(
    ZNonModalWizard* wizard, int pageId, CalibrationHelper* helper)
    : InstrumentCalibrationWizardPage(wizard, pageId, helper)
{
    // GetFamily() comes from the base class, which is already constructed at this point. Page 12
    // belongs to the materials tester and page 20 to the stress-strain apparatus.
    const bool stressStrain = GetFamily().mStressStrain;
    SetTitleText(ZResourceManager::GetString(
        stressStrain ? IntroductionStressStrainTitle : IntroductionMaterialsTesterTitle));
    auto* frame = new QFrame(this);
    auto* layout = new QVBoxLayout(frame);
    auto* text = new QLabel(ZResourceManager::GetString(stressStrain ? IntroductionStressStrainText
                                                                     : IntroductionMaterialsTesterText),
        frame);
    text->setWordWrap(true);
    mPicture = new QLabel(frame);
    const QString path = ZResourceManager::GetImagePath(GetPictureName());
    const QPixmap picture(path);
    // A picture that cannot be loaded does not stop the page: the null pixmap leaves the label
    // empty, the text still shows, and the path goes to the log.
    if (picture.isNull())
        qWarning().noquote() << "Calibration: no picture" << path;
    mPicture->setPixmap(picture);
    layout->addWidget(text);
    layout->addWidget(mPicture);
    SetContentWidget(frame);
}

// Returns a bare file name; the constructor turns it into a path with
// ZResourceManager::GetImagePath().
QString InstrumentCalibrationIntroductionPage::GetPictureName() const
{
    return GetFamily().mStressStrain ? QStringLiteral("CalStressStrain.png")
                                     : QStringLiteral("CalMaterialTest.png");
}
