#pragma once
#include <vector>

// The arithmetic of one spectrometer round, on spectra of one double per pixel: the spectrum read into
// Target() is boxcar-filtered, averaged over the last spectra of the run (a ring of up to 25), and
// gives the dark-corrected, percent-transmittance, absorbance and lamp-weighted spectra. The
// acquisition thread owns it during a run; not thread-safe.
class SpectrometerRound
{
public:
    static constexpr int MostAveraged = 25;

    // Clamped to 1 .. 25; starts the average over (the ring is emptied).
    void SetAveraging(int count);
    int GetAveraging() const { return mAveraging; }
    // Half width in pixels; 0 or less: no filter.
    void SetBoxcarWidth(int halfWidth) { mBoxcarWidth = halfWidth; }
    int GetBoxcarWidth() const { return mBoxcarWidth; }
    // Spectra averaged since the last SetAveraging or Restart.
    int GetSpectrumCount() const { return mSpectrumCount; }
    void Restart() { mSpectrumCount = 0; }
    // Empties the intensity and the derived spectra for a new run.
    void ClearSpectra();

    // Where the next spectrum is read to: the intensity itself without averaging, else the ring's
    // next entry.
    std::vector<double>& Target();
    // The spectrum now in Target(): filter, average and derive.
    void Process();

    void SetDark(const std::vector<double>& dark) { mDark = dark; }
    void SetReference(const std::vector<double>& reference) { mReference = reference; }
    void SetLampCurve(const std::vector<double>& curve) { mLampCurve = curve; }
    const std::vector<double>& GetDark() const { return mDark; }
    const std::vector<double>& GetReference() const { return mReference; }
    const std::vector<double>& GetLampCurve() const { return mLampCurve; }

    const std::vector<double>& GetIntensity() const { return mIntensity; }
    const std::vector<double>& GetDarkCorrected() const { return mDarkCorrected; }
    const std::vector<double>& GetTransmittance() const { return mTransmittance; }
    const std::vector<double>& GetAbsorbance() const { return mAbsorbance; }
    const std::vector<double>& GetBlackbodyWeighted() const { return mBlackbodyWeighted; }

    // Each inner value becomes the centred mean of 2w + 1 values; the first and last w stay. A spectrum
    // of fewer than 2w + 1 values is left as it is.
    static void Boxcar(std::vector<double>& values, int halfWidth);
    // The mean of the 2h + 1 values around the centre; 0 when they do not all lie in the spectrum.
    static double BandValue(const std::vector<double>& values, int center, int halfWidth);
    // Planck's curve of a lamp at the temperature over the wavelengths (nm), scaled to a peak of 1.
    static std::vector<double> LampCurve(const std::vector<double>& wavelengths, double kelvin);

private:
    static void Filter(std::vector<double>& values, int halfWidth, std::vector<double>& copy);
    void Average();
    void Derive();

    int mAveraging = 1;
    int mBoxcarWidth = 0;
    int mSpectrumCount = 0;
    std::vector<std::vector<double>> mRing;
    std::vector<double> mAccumulator;
    std::vector<double> mBoxcarCopy;
    std::vector<double> mIntensity;
    std::vector<double> mDarkCorrected;
    std::vector<double> mTransmittance;
    std::vector<double> mAbsorbance;
    std::vector<double> mBlackbodyWeighted;
    std::vector<double> mDark;
    std::vector<double> mReference;
    std::vector<double> mLampCurve;
};
