#pragma once
#include "_OrvikDataCommonLib/CrossPlatform/data/units/ZUnitGroups.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/Z3DConverter.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCalibration.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZCoordinates.h"
#include "_OrvikVideoAnalysisLib/CrossPlatform/overlay/ZDragHandle.h"
#include "framework/core/format/ZNumberFormatter.h"
#include "framework/core/language/ZLocaleSettings.h"
#include "hardware/catalog/ZDatasheetCatalog.h"
#include "tests/_OrvikVideoAnalysisLib/overlay/VideoOverlayFixture.h"

#include <QBuffer>

// A new analysis on a 640 by 480 picture with the program's own axes, calibration and converter.
class AxesCalibrationFixture : public VideoOverlayFixture
{
protected:
    // The length units as the program's catalog has them, so that calibrations convert.
    static void SetUpTestSuite()
    {
        static ZDatasheetCatalog catalog;
        QByteArray bytes(R"(<Datasheets><Units><UnitGroup ID="5" Default="m" USDefault="ft">
            <Unit ID="0" Tag="m" Scale="1" Offset="0"/><Unit ID="1" Tag="cm" Scale="100" Offset="0"/>
            <Unit ID="2" Tag="mm" Scale="1000" Offset="0"/><Unit ID="3" Tag="in" Scale="39.37007874015748" Offset="0"/>
            <Unit ID="4" Tag="ft" Scale="3.280839895013123" Offset="0"/><Unit ID="6" Tag="km" Scale="0.001" Offset="0"/>
            <Unit ID="7" Tag="um" Scale="1000000" Offset="0"/><Unit ID="8" Tag="nm" Scale="1000000000" Offset="0"/>
            </UnitGroup></Units></Datasheets>)");
        QBuffer buffer(&bytes);
        ASSERT_TRUE(catalog.LoadFrom(buffer));
        ZUnitGroups::LoadFrom(catalog);
    }

    AxesCalibrationFixture()
        : mDecimalPoint(ZLocaleSettings::GetDecimalPoint())
    {
        ZLocaleSettings::SetDecimalPoint(QStringLiteral("."));
        ZNumberFormatter::RefreshLocaleTexts();
        OverlayObjectCreators creators;
        creators.mTrack = &TestTrackedObject::Create;
        mOverlay = dynamic_cast<ZVideoOverlay*>(CreateVideoOverlay(mPlayer, &mOwner, 0, nullptr, creators));
        mAxes = dynamic_cast<ZCoordinates*>(mOverlay->GetAxesTool());
        mCalibration = dynamic_cast<ZCalibration*>(mOverlay->GetCalibrationTool());
        mConverter = dynamic_cast<Z3DConverter*>(mOverlay->GetCoordinateSystemConverter());
    }

    ~AxesCalibrationFixture() override
    {
        ZLocaleSettings::SetDecimalPoint(mDecimalPoint);
        ZNumberFormatter::RefreshLocaleTexts();
    }

    // A tool element as saved, with its "Type" and the attributes and children given in text.
    static QDomElement ToolElement(QDomDocument& document, const QString& text)
    {
        document.setContent(text);
        return document.documentElement();
    }

    // What the converter makes of a picture point, in world x and y.
    QPointF World(const QPointF& point)
    {
        const auto world = mConverter->MapFromOverlay(point);
        return world ? QPointF(double(world->x()), double(world->y())) : QPointF(qQNaN(), qQNaN());
    }

    QString mDecimalPoint;
    ZVideoOverlay* mOverlay = nullptr;
    ZCoordinates* mAxes = nullptr;
    ZCalibration* mCalibration = nullptr;
    Z3DConverter* mConverter = nullptr;
};
