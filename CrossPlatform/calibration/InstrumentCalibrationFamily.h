#pragma once

// The page ids and names that tell the two instrument families of the calibration wizard apart: the
// materials tester (pages 8 to 15) and the stress-strain apparatus (pages 16 to 23). -1 where a family
// has no such page.
struct InstrumentCalibrationFamily
{
    bool mStressStrain;
    int mMainOptionsPage;
    int mOptionsPage;
    int mRenamePage;
    int mStorePage;
    int mIntroductionPage;
    int mRecordingPage;
    int mCurveFitPage;
    int mCommitPage;
    const char* mDisplayName;

    // The last page of the options side: a leave towards it or below leaves the recording part.
    int LastOptionsPage() const { return mStressStrain ? mRenamePage : mStorePage; }
    bool IsRecordingPart(int pageId) const { return pageId >= mIntroductionPage && pageId <= mCommitPage; }

    static const InstrumentCalibrationFamily& MaterialsTester()
    {
        static const InstrumentCalibrationFamily family { false, 8, 9, 10, 11, 12, 13, 14, 15,
            "CalibrateMaterialsTesterDisplay" };
        return family;
    }
    static const InstrumentCalibrationFamily& StressStrain()
    {
        static const InstrumentCalibrationFamily family { true, 17, 18, 19, -1, 20, 21, 22, 23,
            "CalibrateStressStrainDisplay" };
        return family;
    }
    static const InstrumentCalibrationFamily& Of(int pageId)
    {
        return pageId >= 16 ? StressStrain() : MaterialsTester();
    }
};
