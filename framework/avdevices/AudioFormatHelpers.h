#pragma once
#include <QAudioFormat>

// Classification of the sound input's sample formats. Pure functions, any thread.

// 0 to 5 for the 8-bit and little-endian 16-bit mono and stereo formats the sound sensor reads,
// -1 for any other.
int AudioFormatCode(const QAudioFormat& format);
// Codes 0, 1, 3 and 4: the mono formats the sound sensors read as they come.
bool IsMonoSensorFormat(const QAudioFormat& format);
// The value by which raw samples are divided; 1 for an invalid or unknown format.
double AudioSampleFullScale(const QAudioFormat& format);
