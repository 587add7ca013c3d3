#include "CrossPlatform/sensorsetup/SensorConnectingDialog.h"

#include "framework/core/language/ZResourceManager.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr int Margin = 15;
// Wider names are elided, so that the notice stays on the screen.
constexpr int WidestName = 400;

} // namespace

SensorConnectingDialog::SensorConnectingDialog(const QString& deviceName, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("SensorConnectingDialog"));
    setContentsMargins(Margin, Margin, Margin, Margin);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(this);
    const QString shown = label->fontMetrics().elidedText(deviceName, Qt::ElideMiddle, WidestName);
    label->setText(ZResourceManager::GetString(Text).arg(shown));
    // Advertised names are not markup.
    label->setTextFormat(Qt::PlainText);
    layout->addWidget(label);
}
