/*
 * Renders the launcher and vector display panels to PNG files and checks that something was drawn
 * in them. The test loads the program's English texts first, connects one cart for each tool, and
 * only then builds the tools, which find their panels by the cart's EUID. Each panel is put into a
 * chosen state through its own slots before its tool is shown, grabbed and saved.
 */
#include "tests/CrossPlatform/sensortools/CartAccessoryFixture.h"

#include "framework/core/language/ZResourceManager.h"

#include "CrossPlatform/sensortools/BallisticLauncherTool.h"
#include "CrossPlatform/sensortools/BallisticLauncherWidget.h"
#include "CrossPlatform/sensortools/VectorDisplayTool.h"
#include "CrossPlatform/sensortools/VectorDisplayWidget.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZNumberEdit.h"
#include "_OrvikGUILib/CrossPlatform/widgets/ZToolButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QTemporaryDir>

namespace {

using AccessoryPanelPictures = CartAccessoryFixture;

// The folder of VELMARIN_SHOT_DIR when set (for people to look at), else a temporary one.
QString ShotPath(const QTemporaryDir& temporary, const QString& name)
{
    // The folder has to exist already, because QImage::save creates no directories and the save
    // check in ExpectDrawn would fail.
    const QString folder = qEnvironmentVariable("VELMARIN_SHOT_DIR", temporary.path());
    return folder + QLatin1Char('/') + name;
}

// A grab with more than the background in it.
void ExpectDrawn(QWidget& widget, const QString& path)
{
    // This replaces the size the caller set: the height comes from the size hint and the width is
    // at least 260.
    widget.resize(widget.sizeHint().expandedTo(QSize(260, 0)));
    const QImage image = widget.grab().toImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_TRUE(image.save(path));
    // A pixel just inside the bottom right corner serves as the background colour, so that corner
    // has to stay free of content.
    const QRgb background = image.pixel(image.width() - 2, image.height() - 2);
    int differing = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            differing += image.pixel(x, y) != background;
    }
    // More than one full row's worth of pixels must differ: a picture 260 pixels wide needs at
    // least 261.
    EXPECT_GT(differing, image.width());
}

TEST_F(AccessoryPanelPictures, TheLauncherInDistanceModeAndTheDisplayInMode4WithTheSignDraw)
{
    // The directory is deleted with this object, so pictures outlast the test only in the folder
    // named by the environment variable.
    QTemporaryDir temporary;
    ASSERT_TRUE(temporary.isValid());
    // The program's own English texts, so that the pictures read as a person sees the panels.
    QFile texts(
        QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Strings/Velmarin_enu.txt"));
    ASSERT_TRUE(texts.open(QIODevice::ReadOnly)) << texts.fileName().toStdString();
    ASSERT_TRUE(ZResourceManager::LoadStrings(texts));
    // This has to follow LoadStrings, since the template is taken from the loaded texts.
    ValueUnitTemplateAlternate = ZResourceManager::GetString(10154);
    const Cart launcherCart = AddCart(2);
    const Cart displayCart = AddCart(3);
    ASSERT_NE(displayCart.mInterface, nullptr);

    BallisticLauncherTool launchers;
    launchers.resize(280, 260);
    BallisticLauncherWidget* launcher = launchers.FindPanel(launcherCart.mInterface->GetEUID());
    ASSERT_NE(launcher, nullptr);
    launcher->GetValueEdit()->setText(QStringLiteral("1.5"));
    launcher->SlotOnTriggerValueEdited(QStringLiteral("1.5"));
    launchers.show();
    ExpectDrawn(launchers, ShotPath(temporary, QStringLiteral("launcher-distance.png")));

    VectorDisplayTool displays;
    displays.resize(280, 260);
    VectorDisplayWidget* display = displays.FindPanel(displayCart.mInterface->GetEUID());
    ASSERT_NE(display, nullptr);
    // The mode is found by the action's data, not its position. If no action carries 4, nothing is
    // triggered and the GetMode check below fails.
    for (QAction* action : display->GetMeasurementMenu()->actions()) {
        if (action->data().toInt() == 4) {
            display->SlotOnMeasurementMenuTriggered(action);
            break;
        }
    }
    display->SlotOnMeasurementScaleMenuTriggered(display->GetScaleMenu()->actions().value(2));
    display->GetSignBox()->setChecked(true);
    ASSERT_EQ(display->GetMode(), 4);
    EXPECT_DOUBLE_EQ(display->SentValue(), -2.0);
    displays.show();
    ExpectDrawn(displays, ShotPath(temporary, QStringLiteral("vector-display-mode4.png")));
}

} // namespace
