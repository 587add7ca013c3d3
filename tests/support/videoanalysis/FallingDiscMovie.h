#pragma once
// A disc thrown sideways and falling, written as an MJPG AVI at test time, and the least-squares
// parabola a test fits to the heights it measures of it.
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVector>

#include <cmath>

namespace FallingDiscMovie {

constexpr int Width = 640;
constexpr int Height = 480;
constexpr int Frames = 60;
constexpr double Rate = 30.0;
constexpr double Gravity = 9.81;
// Pixels per metre: the fall of the 2 s stays inside the frame.
constexpr double PixelsPerMetre = 9.0;
constexpr int DiscRadius = 10;
constexpr int SubPixelBits = 4;

inline QPointF Centre(int frame)
{
    const double t = frame / Rate;
    return QPointF(40.0 + 8.0 * frame, 200.0 - 0.5 * Gravity * t * t * PixelsPerMetre);
}

// The tracking selection over the disc: its diameter and 3 px of ground on each side.
inline QSizeF SelectionSize()
{
    return QSizeF(2 * DiscRadius + 6, 2 * DiscRadius + 6);
}

// The disc drawn at its exact centre (sub-pixel, smoothed edges) over a grey texture.
inline bool Write(const QString& path)
{
    cv::VideoWriter writer(
        path.toStdString(), cv::VideoWriter::fourcc('M', 'J', 'P', 'G'), Rate, cv::Size(Width, Height), true);
    if (!writer.isOpened())
        return false;
    cv::Mat texture(Height, Width, CV_8UC3);
    for (int y = 0; y < Height; ++y) {
        for (int x = 0; x < Width; ++x) {
            const int grey = 100 + int(25 * std::sin(x * 0.13) * std::cos(y * 0.11));
            texture.at<cv::Vec3b>(y, x) = cv::Vec3b(grey, grey, grey);
        }
    }
    const double scale = 1 << SubPixelBits;
    for (int frame = 0; frame < Frames; ++frame) {
        cv::Mat picture = texture.clone();
        const QPointF centre = Centre(frame);
        cv::circle(picture,
            cv::Point(int(std::lround(centre.x() * scale)), int(std::lround(centre.y() * scale))),
            int(DiscRadius * scale), cv::Scalar(40, 200, 250), cv::FILLED, cv::LINE_AA, SubPixelBits);
        writer.write(picture);
    }
    return true;
}

// The least-squares a, b, c of y = a t² + b t + c.
inline bool FitQuadratic(const QVector<double>& t, const QVector<double>& y, double& a, double& b, double& c)
{
    double s[5] = {};
    double r[3] = {};
    for (int i = 0; i < t.size(); ++i) {
        double power = 1.0;
        for (double& sum : s) {
            sum += power;
            power *= t[i];
        }
        r[0] += y[i];
        r[1] += y[i] * t[i];
        r[2] += y[i] * t[i] * t[i];
    }
    // The normal equations, solved by Cramer's rule.
    const auto det = [](double m00, double m01, double m02, double m10, double m11, double m12, double m20,
                         double m21, double m22) {
        return m00 * (m11 * m22 - m12 * m21) - m01 * (m10 * m22 - m12 * m20) + m02 * (m10 * m21 - m11 * m20);
    };
    const double d = det(s[4], s[3], s[2], s[3], s[2], s[1], s[2], s[1], s[0]);
    if (std::abs(d) < 1e-12)
        return false;
    a = det(r[2], s[3], s[2], r[1], s[2], s[1], r[0], s[1], s[0]) / d;
    b = det(s[4], r[2], s[2], s[3], r[1], s[1], s[2], r[0], s[0]) / d;
    c = det(s[4], s[3], r[2], s[3], s[2], r[1], s[2], s[1], r[0]) / d;
    return true;
}

} // namespace FallingDiscMovie
