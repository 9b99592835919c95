/*
 * Turns one seed colour into a full set of light scheme colours. The seed is measured once as hue,
 * chroma and tone, those values pick the hue and chroma of six palettes, and each role then asks a
 * palette for a tone. Every such request first tries an exact solution by Newton steps and, if
 * that leaves the sRGB cube, searches the cube's surface for the same hue and luminance. Both
 * paths share viewing conditions that are built on first use and never change afterwards. Linear
 * channels and luminance run from 0 to 100 here, except where a line divides by 100.
 */
#include "app/theme/material_color_scheme.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

// Material 3 seed-colour maths: CAM16 under the default sRGB viewing
// conditions, HCT (CAM16 hue and chroma with L* as tone) and the tone solver.
// The solver returns the exact colour when it is in gamut and otherwise the
// most chromatic colour of the requested hue and L*, which is what makes
// tonal palettes of high-chroma seeds usable at every tone.

// Internals get their own namespace so a unity build can't mix them up with
// another file's helpers.
namespace detail::material_hct {
namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<Vec3, 3>;

constexpr double kPi = std::numbers::pi;

// Linear sRGB (0..100) to CIE XYZ, D65.
constexpr Mat3 kXyzFromLinrgb = {{
    {0.41233895, 0.35762064, 0.18051042},
    {0.2126, 0.7152, 0.0722},
    {0.01932141, 0.11916382, 0.95034478},
}};

// CAM16 cone response matrix.
constexpr Mat3 kM16 = {{
    {0.401288, 0.650173, -0.051461},
    {-0.250268, 1.204414, 0.045854},
    {-0.002079, 0.048952, 0.953127},
}};

// On the same scale as the rest, with Y at 100; the background ratio n divides by that middle
// value.
constexpr Vec3 kWhitePointD65 = {95.047, 100.0, 108.883};

Vec3 mul(const Mat3& m, const Vec3& v)
{
    return {m[0][0] * v[0] + m[0][1] * v[1] + m[0][2] * v[2],
            m[1][0] * v[0] + m[1][1] * v[1] + m[1][2] * v[2],
            m[2][0] * v[0] + m[2][1] * v[1] + m[2][2] * v[2]};
}

// The product applies b first and then a, so the cone matrix must be the left factor when it is
// joined to the RGB to XYZ one.
Mat3 mul(const Mat3& a, const Mat3& b)
{
    Mat3 r{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    return r;
}

// Cofactors divided by the determinant. The matrix must be invertible, since det is used as a
// divisor without a test.
Mat3 inverse(const Mat3& m)
{
    const double c00 = m[1][1] * m[2][2] - m[1][2] * m[2][1];
    const double c01 = m[1][2] * m[2][0] - m[1][0] * m[2][2];
    const double c02 = m[1][0] * m[2][1] - m[1][1] * m[2][0];
    const double det = m[0][0] * c00 + m[0][1] * c01 + m[0][2] * c02;
    return {{
        {c00 / det, (m[0][2] * m[2][1] - m[0][1] * m[2][2]) / det,
         (m[0][1] * m[1][2] - m[0][2] * m[1][1]) / det},
        {c01 / det, (m[0][0] * m[2][2] - m[0][2] * m[2][0]) / det,
         (m[0][2] * m[1][0] - m[0][0] * m[1][2]) / det},
        {c02 / det, (m[0][1] * m[2][0] - m[0][0] * m[2][1]) / det,
         (m[0][0] * m[1][1] - m[0][1] * m[1][0]) / det},
    }};
}

double signum(double x) { return x < 0.0 ? -1.0 : (x > 0.0 ? 1.0 : 0.0); }

// fmod keeps the sign of its input, hence the extra turn for negatives: 390 becomes 30, and -30
// becomes 330.
double sanitizeDegrees(double degrees)
{
    degrees = std::fmod(degrees, 360.0);
    return degrees < 0.0 ? degrees + 360.0 : degrees;
}

// Adding four full turns first keeps fmod's argument positive for differences of two hues, which
// can be negative but stay well within that margin.
double sanitizeRadians(double angle) { return std::fmod(angle + kPi * 8.0, kPi * 2.0); }

// sRGB channel (0..255) to linear (0..100).
double linearized(int component)
{
    const double n = component / 255.0;
    return (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
}

// Linear (0..100) to sRGB (0..255), unrounded.
double delinearizedExact(double linear)
{
    // The fraction is kept because the bisection compares it with half-code boundaries; a rounded
    // value would lose on which side of one a colour lies.
    const double n = linear / 100.0;
    const double d = n <= 0.0031308 ? n * 12.92 : 1.055 * std::pow(n, 1.0 / 2.4) - 0.055;
    return d * 255.0;
}

int delinearized(double linear)
{
    // The clamp absorbs the small overshoot the solver tolerates, such as 100.005, which would
    // otherwise spill out of the 8-bit channel.
    return std::clamp(static_cast<int>(std::round(delinearizedExact(linear))), 0, 255);
}

QRgb argbFromLinrgb(const Vec3& lin)
{
    return qRgb(delinearized(lin[0]), delinearized(lin[1]), delinearized(lin[2]));
}

// Relative luminance Y (0..100) of a given L*.
double yFromLstar(double lstar)
{
    // The cube law and the straight line meet at L* 8, where both give Y of about 0.886. L* 50
    // gives (66 / 116) cubed, or about 18.42.
    if (lstar > 8.0) {
        const double cubeRoot = (lstar + 16.0) / 116.0;
        return cubeRoot * cubeRoot * cubeRoot * 100.0;
    }
    return lstar / (24389.0 / 27.0) * 100.0;
}

QRgb argbFromLstar(double lstar)
{
    // Equal channels make Y equal to the linear value itself, so no hue solving is needed. Tones
    // below 0 or above 100 end as black or white through the clamp.
    const int c = delinearized(yFromLstar(lstar));
    return qRgb(c, c, c);
}

double lerp(double a, double b, double t) { return a + (b - a) * t; }

// CAM16 viewing conditions: sRGB white point, a mid-grey (L* 50) background,
// average surround, adapting luminance of a 200 lux room.
struct ViewingConditions {
    double n, aw, nbb, ncb, c, nc, fl, z;
    Vec3 rgbD;
    // Linear sRGB straight to discounted, FL-scaled cone responses and back,
    // so the solver skips XYZ.
    Mat3 scaledFromLinrgb;
    // Inverse of the matrix above; the two must be derived from the same scaled cones or solving
    // and measuring would disagree.
    Mat3 linrgbFromScaled;
};

const ViewingConditions& viewingConditions()
{
    // Built once, on the first call, and then shared read-only. The order inside matters: rgbD, fl
    // and nbb must be set before aw and the scaled matrices use them.
    static const ViewingConditions vc = [] {
        ViewingConditions v{};
        const double adaptingLuminance = 200.0 / kPi * yFromLstar(50.0) / 100.0;
        const double backgroundLstar = 50.0;
        const double surround = 2.0;
        const Vec3 rgbW = mul(kM16, kWhitePointD65);
        // A surround of 2 gives f = 1.0, so c takes the upper branch and becomes 0.69.
        const double f = 0.8 + surround / 10.0;
        v.c = f >= 0.9 ? lerp(0.59, 0.69, (f - 0.9) * 10.0) : lerp(0.525, 0.59, (f - 0.8) * 10.0);
        double d = f * (1.0 - (1.0 / 3.6) * std::exp((-adaptingLuminance - 42.0) / 92.0));
        d = std::clamp(d, 0.0, 1.0);
        v.nc = f;
        // Partial adaptation to the white point: d = 1 would scale each cone response of white to
        // 100, and d = 0 would leave it as it is.
        for (int i = 0; i < 3; ++i)
            v.rgbD[i] = d * (100.0 / rgbW[i]) + 1.0 - d;
        const double k = 1.0 / (5.0 * adaptingLuminance + 1.0);
        const double k4 = k * k * k * k;
        const double k4f = 1.0 - k4;
        v.fl = k4 * adaptingLuminance + 0.1 * k4f * k4f * std::cbrt(5.0 * adaptingLuminance);
        v.n = yFromLstar(backgroundLstar) / kWhitePointD65[1];
        v.z = 1.48 + std::sqrt(v.n);
        v.nbb = 0.725 / std::pow(v.n, 0.2);
        v.ncb = v.nbb;
        Vec3 rgbA{};
        // White goes through the same compression as adapt(), so that a white input later gets a
        // lightness J of about 100.
        for (int i = 0; i < 3; ++i) {
            const double af = std::pow(v.fl * v.rgbD[i] * rgbW[i] / 100.0, 0.42);
            rgbA[i] = 400.0 * af / (af + 27.13);
        }
        v.aw = (40.0 * rgbA[0] + 20.0 * rgbA[1] + rgbA[2]) / 20.0 * v.nbb;

        Mat3 cones = mul(kM16, kXyzFromLinrgb);
        // Row i yields cone i, so scaling the whole row applies that cone's discount and fl in
        // advance, and adapt() needs only the compression.
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                cones[i][j] *= v.rgbD[i] * v.fl / 100.0;
        v.scaledFromLinrgb = cones;
        v.linrgbFromScaled = inverse(cones);
        return v;
    }();
    return vc;
}

// Works on the magnitude because a fractional power of a negative number is NaN, then puts the
// sign back. The result approaches but does not reach 400.
double adapt(double component)
{
    const double af = std::pow(std::fabs(component), 0.42);
    return signum(component) * 400.0 * af / (af + 27.13);
}

// Inverse of adapt(). For magnitudes above 400 the quotient turns negative, and the max with 0
// keeps pow from returning NaN.
double unadapt(double adapted)
{
    const double a = std::fabs(adapted);
    const double base = std::max(0.0, 27.13 * a / (400.0 - a));
    return signum(adapted) * std::pow(base, 1.0 / 0.42);
}

// CAM16 hue (radians) of a linear sRGB colour.
double hueOf(const Vec3& linrgb)
{
    const Vec3 s = mul(viewingConditions().scaledFromLinrgb, linrgb);
    const double ra = adapt(s[0]);
    const double ga = adapt(s[1]);
    const double ba = adapt(s[2]);
    // These opponent axes must match those in Hct::fromArgb, or the hue searched for would differ
    // from the hue measured. The result lies between -pi and pi.
    const double a = (11.0 * ra - 12.0 * ga + ba) / 11.0;
    const double b = (ra + ga - 2.0 * ba) / 9.0;
    return std::atan2(b, a);
}

// True when, turning from a towards increasing angles, b comes before c. This works across the
// seam at pi: for a = 3, b = -3, c = -2 the distances are about 0.28 and 1.28, so it holds.
bool inCyclicOrder(double a, double b, double c)
{
    return sanitizeRadians(b - a) < sanitizeRadians(c - a);
}

// Same weights as the middle row of kXyzFromLinrgb and those in lstarFromArgb; all three must
// change together to keep tones consistent.
constexpr Vec3 kYFromLinrgb = {0.2126, 0.7152, 0.0722};
// Real cube points have no negative coordinate, so testing the first one is enough to recognise
// it.
constexpr Vec3 kNoVertex = {-1.0, -1.0, -1.0};

// One of the 12 points where the plane of constant Y may cross an edge of the
// linear RGB cube; kNoVertex when that edge is not crossed.
Vec3 edgeVertex(double y, int n)
{
    // n in groups of four selects the free axis, and within a group the fixed axes take the four
    // combinations of 0 and 100. For y = 50, n = 4 frees green with the others at 0 and gives (0,
    // 69.9, 0), while n = 0 would need red at 235 and is rejected below.
    const double p = n % 4 <= 1 ? 0.0 : 100.0;
    const double q = n % 2 == 0 ? 0.0 : 100.0;
    // The free axis and the two fixed ones, in the order (free, p, q).
    const int freeAxis = n < 4 ? 0 : (n < 8 ? 1 : 2);
    const int pAxis = n < 4 ? 1 : (n < 8 ? 2 : 0);
    const int qAxis = n < 4 ? 2 : (n < 8 ? 0 : 1);
    Vec3 v{};
    v[pAxis] = p;
    v[qAxis] = q;
    v[freeAxis] = (y - p * kYFromLinrgb[pAxis] - q * kYFromLinrgb[qAxis]) / kYFromLinrgb[freeAxis];
    if (v[freeAxis] < 0.0 || v[freeAxis] > 100.0)
        return kNoVertex;
    return v;
}

// The two polygon vertices of the Y plane whose hues enclose the target hue.
std::array<Vec3, 2> segmentAround(double y, double targetHue)
{
    Vec3 left = kNoVertex;
    Vec3 right = kNoVertex;
    double leftHue = 0.0;
    double rightHue = 0.0;
    bool initialized = false;
    // With one vertex both ends coincide and the arc between them looks empty, though it stands
    // for the whole circle. This flag lets the second vertex split it regardless.
    bool uncut = true;
    for (int n = 0; n < 12; ++n) {
        const Vec3 mid = edgeVertex(y, n);
        if (mid[0] < 0.0)
            continue;
        const double midHue = hueOf(mid);
        if (!initialized) {
            left = right = mid;
            leftHue = rightHue = midHue;
            initialized = true;
            continue;
        }
        if (uncut || inCyclicOrder(leftHue, midHue, rightHue)) {
            uncut = false;
            // A vertex inside the current arc replaces the end on its own side of the target, so
            // the arc shrinks but keeps enclosing the target hue.
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rightHue = midHue;
            } else {
                left = mid;
                leftHue = midHue;
            }
        }
    }
    return {left, right};
}

// Linear value of the boundary between sRGB codes i and i + 1: bisecting on
// these planes stops as soon as both ends round to the same 8-bit colour.
const std::array<double, 255>& criticalPlanes()
{
    static const std::array<double, 255> planes = [] {
        std::array<double, 255> p{};
        for (int i = 0; i < 255; ++i) {
            // Entry i sits at code i + 0.5; for i = 127 that is 0.5 encoded, about 21.4 linear.
            // The curve must stay the same as in linearized().
            const double n = (i + 0.5) / 255.0;
            p[i] = (n <= 0.040449936 ? n / 12.92 : std::pow((n + 0.055) / 1.055, 2.4)) * 100.0;
        }
        return p;
    }();
    return planes;
}

// The two points must differ on the given axis, as their difference is the divisor; the bisection
// skips axes where they are equal.
Vec3 pointOnSegment(const Vec3& a, double coordinate, const Vec3& b, int axis)
{
    const double t = (coordinate - a[axis]) / (b[axis] - a[axis]);
    return {a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t, a[2] + (b[2] - a[2]) * t};
}

// The colour of the target hue and luminance on the surface of the sRGB cube,
// i.e. the most chromatic one.
Vec3 bisectToLimit(double y, double targetHue)
{
    // Both ends lie on the plane of luminance y and on one face of the cube, so every point
    // between them keeps that luminance while its hue varies.
    auto [left, right] = segmentAround(y, targetHue);
    double leftHue = hueOf(left);
    const auto& planes = criticalPlanes();
    for (int axis = 0; axis < 3; ++axis) {
        if (left[axis] == right[axis])
            continue;
        int lPlane;
        int rPlane;
        const double l = delinearizedExact(left[axis]);
        const double r = delinearizedExact(right[axis]);
        // Rounding outwards makes the plane indices enclose the segment in either direction. A
        // channel running from 0 to 100 gives -1 and 255, which are not valid indices but are
        // never looked up.
        if (left[axis] < right[axis]) {
            lPlane = static_cast<int>(std::floor(l - 0.5));
            rPlane = static_cast<int>(std::ceil(r - 0.5));
        } else {
            lPlane = static_cast<int>(std::ceil(l - 0.5));
            rPlane = static_cast<int>(std::floor(r - 0.5));
        }
        // Eight halvings are enough, since the widest span of 256 planes shrinks to 1. While the
        // gap exceeds 1, the middle index lies strictly between the ends and so stays within 0 to
        // 254.
        for (int i = 0; i < 8 && std::abs(rPlane - lPlane) > 1; ++i) {
            const int mPlane = static_cast<int>(std::floor((lPlane + rPlane) / 2.0));
            const Vec3 mid = pointOnSegment(left, planes[mPlane], right, axis);
            const double midHue = hueOf(mid);
            // The half that still holds the target hue is kept. Only the left hue is needed for
            // this test, so the right one is not tracked.
            if (inCyclicOrder(leftHue, targetHue, midHue)) {
                right = mid;
                rPlane = mPlane;
            } else {
                left = mid;
                leftHue = midHue;
                lPlane = mPlane;
            }
        }
    }
    // The ends may sit exactly on rounding boundaries, so the midpoint is used to land between
    // them.
    return {(left[0] + right[0]) / 2.0, (left[1] + right[1]) / 2.0, (left[2] + right[2]) / 2.0};
}

// Inverse CAM16 for fixed hue and chroma, solving CAM16 lightness J by Newton
// steps until the colour has luminance y. 0 when the colour is out of gamut.
QRgb findByJ(double hueRadians, double chroma, double y)
{
    const ViewingConditions& vc = viewingConditions();
    // Starting guess: y = 18.42, which is L* 50, starts at a J of about 47.2.
    double j = std::sqrt(y) * 11.0;
    const double tInnerCoeff = 1.0 / std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    const double eHue = 0.25 * (std::cos(hueRadians + 2.0) + 3.8);
    const double p1 = eHue * (50000.0 / 13.0) * vc.nc * vc.ncb;
    const double hSin = std::sin(hueRadians);
    const double hCos = std::cos(hueRadians);
    for (int round = 0; round < 5; ++round) {
        const double jNormalized = j / 100.0;
        // This and the next line undo the chroma formula of Hct::fromArgb for the current J. Zero
        // chroma gives t = 0, hence a = b = 0, and avoids a division by zero at J = 0.
        const double alpha = (chroma == 0.0 || j == 0.0) ? 0.0 : chroma / std::sqrt(jNormalized);
        const double t = std::pow(alpha * tInnerCoeff, 1.0 / 0.9);
        const double ac = vc.aw * std::pow(jNormalized, 1.0 / vc.c / vc.z);
        const double p2 = ac / vc.nbb;
        // Radius in the a, b plane that yields the wanted t. It is solved in closed form because
        // the denominator of t itself depends on a and b.
        const double gamma = 23.0 * (p2 + 0.305) * t / (23.0 * p1 + 11.0 * t * hCos + 108.0 * t * hSin);
        const double a = gamma * hCos;
        const double b = gamma * hSin;
        // Solves the definitions of p2, a and b for the three adapted cone responses, then removes
        // the compression from each.
        const Vec3 scaled = {unadapt((460.0 * p2 + 451.0 * a + 288.0 * b) / 1403.0),
                             unadapt((460.0 * p2 - 891.0 * a - 261.0 * b) / 1403.0),
                             unadapt((460.0 * p2 - 220.0 * a - 6300.0 * b) / 1403.0)};
        const Vec3 lin = mul(vc.linrgbFromScaled, scaled);
        // A negative channel ends the attempt in any round, and the caller falls back to the
        // cube's surface.
        if (lin[0] < 0.0 || lin[1] < 0.0 || lin[2] < 0.0)
            return 0;
        const double fnj = kYFromLinrgb[0] * lin[0] + kYFromLinrgb[1] * lin[1] + kYFromLinrgb[2] * lin[2];
        // The Newton step below divides by this luminance.
        if (fnj <= 0.0)
            return 0;
        // The fifth round is accepted even without reaching the tolerance. The upper gamut limit
        // is checked only here, because an earlier estimate may overshoot and still come back.
        if (round == 4 || std::fabs(fnj - y) < 0.002) {
            if (lin[0] > 100.01 || lin[1] > 100.01 || lin[2] > 100.01)
                return 0;
            return argbFromLinrgb(lin);
        }
        // Luminance grows roughly with J squared, so f'(J) ~ 2 f(J) / J.
        j -= (fnj - y) * j / (2.0 * fnj);
    }
    return 0;
}

} // namespace
} // namespace detail::material_hct

namespace detail {

double lstarFromArgb(QRgb argb)
{
    using namespace material_hct;
    const double y = (0.2126 * linearized(qRed(argb)) + 0.7152 * linearized(qGreen(argb))
                      + 0.0722 * linearized(qBlue(argb)))
                     / 100.0;
    // Here y runs from 0 to 1. The two branches mirror yFromLstar and meet at 8.
    if (y <= 216.0 / 24389.0)
        return 24389.0 / 27.0 * y;
    return 116.0 * std::cbrt(y) - 16.0;
}

Hct Hct::fromArgb(QRgb argb)
{
    using namespace material_hct;
    const ViewingConditions& vc = viewingConditions();
    // Only the colour channels are read, so the seed's alpha has no effect.
    const Vec3 lin = {linearized(qRed(argb)), linearized(qGreen(argb)), linearized(qBlue(argb))};
    const Vec3 s = mul(vc.scaledFromLinrgb, lin);
    const double ra = adapt(s[0]);
    const double ga = adapt(s[1]);
    const double ba = adapt(s[2]);
    const double a = (11.0 * ra - 12.0 * ga + ba) / 11.0;
    const double b = (ra + ga - 2.0 * ba) / 9.0;
    const double u = (20.0 * ra + 20.0 * ga + 21.0 * ba) / 20.0;
    const double p2 = (40.0 * ra + 20.0 * ga + ba) / 20.0;
    const double hue = sanitizeDegrees(std::atan2(b, a) * 180.0 / kPi);
    // p2 * nbb is the achromatic response in the same form as aw, so the ratio is about 1 for
    // white. For black it is 0, which makes both J and chroma 0.
    const double j = 100.0 * std::pow(p2 * vc.nbb / vc.aw, vc.c * vc.z);
    const double eHue = 0.25 * (std::cos(hue * kPi / 180.0 + 2.0) + 3.8);
    const double p1 = 50000.0 / 13.0 * eHue * vc.nc * vc.ncb;
    // findByJ inverts this step and the next; a change to either constant must be made in both
    // places.
    const double t = p1 * std::hypot(a, b) / (u + 0.305);
    const double alpha = std::pow(t, 0.9) * std::pow(1.64 - std::pow(0.29, vc.n), 0.73);
    Hct h;
    h.hue = hue;
    h.chroma = alpha * std::sqrt(j / 100.0);
    h.tone = lstarFromArgb(argb);
    return h;
}

QRgb argbFromHct(double hue, double chroma, double tone)
{
    using namespace material_hct;
    // Near-zero chroma has no usable hue, and the extreme tones are black or white whatever the
    // hue. Leaving here also keeps y strictly inside the cube's range, so the later search finds
    // vertices.
    if (chroma < 0.0001 || tone < 0.0001 || tone > 99.9999)
        return argbFromLstar(tone);
    const double hueRadians = sanitizeDegrees(hue) / 180.0 * kPi;
    const double y = yFromLstar(tone);
    // 0 can mean failure because qRgb sets full alpha, so even a solved black is not 0.
    if (const QRgb exact = findByJ(hueRadians, chroma, y))
        return exact;
    return argbFromLinrgb(bisectToLimit(y, hueRadians));
}

} // namespace detail

MaterialColorScheme MaterialColorScheme::lightFromSeed(QRgb seed)
{
    using detail::TonalPalette;
    const detail::Hct hct = detail::Hct::fromArgb(seed);
    // A dull seed is raised to chroma 48 while a vivid one keeps its own: 20 becomes 48, 80 stays
    // 80.
    const TonalPalette a1(hct.hue, std::max(48.0, hct.chroma));
    const TonalPalette a2(hct.hue, 16.0);
    // The sum may pass 360, which argbFromHct wraps: a seed hue of 330 gives 390 and then 30.
    const TonalPalette a3(hct.hue + 60.0, 24.0);
    const TonalPalette n1(hct.hue, 4.0);
    const TonalPalette n2(hct.hue, 8.0);
    // Independent of the seed, so errors look the same in every scheme.
    const TonalPalette err(25.0, 84.0);
    const auto c = [](const TonalPalette& p, double tone) { return QColor::fromRgb(p.tone(tone)); };

    MaterialColorScheme s;
    s.primary = c(a1, 40);
    // Tone 100 takes the grey shortcut and gives pure white for any palette, as tone 0 gives black
    // for shadow and scrim.
    s.onPrimary = c(a1, 100);
    s.primaryContainer = c(a1, 90);
    s.onPrimaryContainer = c(a1, 10);
    s.secondary = c(a2, 40);
    s.onSecondary = c(a2, 100);
    s.secondaryContainer = c(a2, 90);
    s.onSecondaryContainer = c(a2, 10);
    s.tertiary = c(a3, 40);
    s.onTertiary = c(a3, 100);
    s.tertiaryContainer = c(a3, 90);
    s.onTertiaryContainer = c(a3, 10);
    s.error = c(err, 40);
    s.onError = c(err, 100);
    s.errorContainer = c(err, 90);
    s.onErrorContainer = c(err, 10);
    s.background = c(n1, 99);
    s.onBackground = c(n1, 10);
    s.surface = c(n1, 99);
    s.onSurface = c(n1, 10);
    s.surfaceVariant = c(n2, 90);
    s.onSurfaceVariant = c(n2, 30);
    s.outline = c(n2, 50);
    s.outlineVariant = c(n2, 80);
    s.shadow = c(n1, 0);
    s.scrim = c(n1, 0);
    // The inverse roles swap the light and dark ends: a dark surface at 20 with text at 95, and a
    // primary lightened from 40 to 80 to stand out on it.
    s.inverseSurface = c(n1, 20);
    s.onInverseSurface = c(n1, 95);
    s.inversePrimary = c(a1, 80);
    return s;
}
