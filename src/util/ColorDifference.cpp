/*
 * Turns sRGB colours into L*a*b* and measures how far apart two such colours look. A caller
 * converts both colours with LabFromSrgb and hands the results to Ciede2000. The maths runs in
 * double and is narrowed to float only for the returned values; no state is kept between calls.
 */
#include "util/ColorDifference.h"

#include <cmath>
#include <numbers>

namespace sk {

namespace {

// Undoes the sRGB curve: a straight line near black, a power curve above. Both branches give about
// 0.00313 at 0.04045, so there is no visible step.
double Linear(double v) { return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); }

// The cube root is infinitely steep at 0, so small t takes a straight line instead. The two meet
// at epsilon, where both give 6/29 (about 0.207).
double LabF(double t) {
    constexpr double epsilon = 216.0 / 24389.0, kappa = 24389.0 / 27.0;
    return t > epsilon ? std::cbrt(t) : (kappa * t + 16.0) / 116.0;
}

double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }
double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

// Hue angle in degrees 0..360 (0 for a grey).
double Hue(double b, double a) {
    if (a == 0.0 && b == 0.0) return 0.0;
    const double h = Degrees(std::atan2(b, a));
    return h < 0.0 ? h + 360.0 : h;
}

} // namespace

glm::vec3 LabFromSrgb(const glm::vec3& srgb) {
    const double r = Linear(srgb.r), g = Linear(srgb.g), b = Linear(srgb.b);
    // Dividing by the D65 white's X and Z (its Y is 1) brings white to x, y and z near 1, and so
    // to a and b near 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {static_cast<float>(116.0 * fy - 16.0), static_cast<float>(500.0 * (fx - fy)),
            static_cast<float>(200.0 * (fy - fz))};
}

float Ciede2000(const glm::vec3& lab1, const glm::vec3& lab2) {
    const double L1 = lab1.x, a1 = lab1.y, b1 = lab1.z;
    const double L2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
    const double pow25_7 = std::pow(25.0, 7.0);
    const double cBar = (std::hypot(a1, b1) + std::hypot(a2, b2)) / 2.0;
    const double g = 0.5 * (1.0 - std::sqrt(std::pow(cBar, 7.0) / (std::pow(cBar, 7.0) + pow25_7)));
    const double a1p = (1.0 + g) * a1, a2p = (1.0 + g) * a2;
    const double c1p = std::hypot(a1p, b1), c2p = std::hypot(a2p, b2);
    const double h1p = Hue(b1, a1p), h2p = Hue(b2, a2p);

    const double dLp = L2 - L1;
    const double dCp = c2p - c1p;
    double dhp = 0.0;
    if (c1p * c2p != 0.0) {
        dhp = h2p - h1p;
        // Takes the short way round the circle: hues 350 and 10 give -340, then 20.
        if (dhp > 180.0) dhp -= 360.0;
        else if (dhp < -180.0) dhp += 360.0;
    }
    const double dHp = 2.0 * std::sqrt(c1p * c2p) * std::sin(Radians(dhp / 2.0));

    const double lBarP = (L1 + L2) / 2.0;
    const double cBarP = (c1p + c2p) / 2.0;
    double hBarP = h1p + h2p;
    // With a grey the sum stays as it is: the grey's hue is 0, so the sum is the other colour's
    // hue.
    if (c1p * c2p != 0.0) {
        if (std::abs(h1p - h2p) <= 180.0) hBarP = (h1p + h2p) / 2.0;
        else hBarP = (h1p + h2p < 360.0 ? h1p + h2p + 360.0 : h1p + h2p - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hBarP - 30.0)) + 0.24 * std::cos(Radians(2.0 * hBarP)) +
                     0.32 * std::cos(Radians(3.0 * hBarP + 6.0)) - 0.20 * std::cos(Radians(4.0 * hBarP - 63.0));
    const double dTheta = 30.0 * std::exp(-std::pow((hBarP - 275.0) / 25.0, 2.0));
    const double rc = 2.0 * std::sqrt(std::pow(cBarP, 7.0) / (std::pow(cBarP, 7.0) + pow25_7));
    const double sl = 1.0 + 0.015 * std::pow(lBarP - 50.0, 2.0) / std::sqrt(20.0 + std::pow(lBarP - 50.0, 2.0));
    const double sc = 1.0 + 0.045 * cBarP;
    const double sh = 1.0 + 0.015 * cBarP * t;
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dLp / sl, c = dCp / sc, h = dHp / sh;
    return static_cast<float>(std::sqrt(l * l + c * c + h * h + rt * c * h));
}

} // namespace sk
