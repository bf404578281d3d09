// plot.cpp -- the SVG pictures of roots (see plot.h for the layout and the map from roots to
// pixels).
#include "rootfinder/program/plot.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "rootfinder/program/plot_text.h"

namespace {

// Turns sets of roots into one SVG picture, a grid of panels three to a row. PlotWriter::add()
// reads the roots into doubles with separate powers of ten, lets a Panel choose a linear or
// logarithmic scale and draw itself to text, and hands that text to keep(). There it gathers in
// memory and moves to a temporary file when it grows large. finish() writes the header, whose size
// depends on the final panel count, and then the kept text in the order of the panels. After a
// failed write to the temporary file, finish() writes nothing and returns false.
constexpr int kColumns = 3;
constexpr int kRadiusDigits = 3;  // as the records write the radii
constexpr double kPanelWidth = 440;
constexpr double kPanelHeight = 470;
constexpr double kHeading = 30;    // the picture's title above the panels
constexpr double kSide = 340;      // the square of the roots
constexpr double kLeft = 70;       // its corner within the panel
constexpr double kTop = 40;
constexpr double kLogRadius = 160;  // the outer ring of the logarithmic scale
constexpr double kMarkRadius = 2.5;
constexpr double kSmallestDisc = 4;
constexpr double kLargestDisc = 4 * kSide;
constexpr double kClusterSpare = 4;
constexpr double kSmallestCluster = 10;
constexpr double kUncertifiedRing = 6;
constexpr double kMarginFactor = 1.1;   // the square is 10% wider than the roots' spread
constexpr double kLeastHalfWidth = 1e-3;  // ... and 1/1000 of the largest part at least
constexpr double kLinearDecades = 3;      // a wider span of moduli takes the log scale
constexpr int kLinearTicks = 6;           // the step is at least a sixth of the square
constexpr long long kLogSteps = 6;        // at most six ring steps
constexpr std::size_t kSpillSize = 1 << 20;  // panel text kept in memory before the file
constexpr double kFooter = 30;  // the line that says how many polynomials were not drawn

// The class names here must match those passed to Svg and those written in draw() and finish();
// names without a rule, such as tick-label, take the plain text style.
const char* const kStyle =
    ".background{fill:#ffffff}"
    ".frame{fill:#ffffff;stroke:#444444;stroke-width:1}"
    ".axis{stroke:#9a9a9a;stroke-width:1}"
    ".tick-mark{stroke:#444444;stroke-width:1}"
    ".ring{fill:none;stroke:#c8c8c8;stroke-width:1}"
    ".disc{fill:#f4a460;fill-opacity:0.35;stroke:#d2691e;stroke-width:1}"
    ".disc-wide{fill:none;stroke:#d2691e;stroke-width:1.5}"
    ".uncertified{fill:none;stroke:#cc0000;stroke-width:1;stroke-dasharray:3,2}"
    ".cluster{fill:none;stroke:#8b0000;stroke-width:1.2;stroke-dasharray:5,3}"
    ".root{fill:#1a3d8f}"
    "text{font-family:sans-serif;font-size:11px;fill:#222222}"
    ".title{font-size:14px;font-weight:bold}"
    ".heading{font-size:13px;font-weight:bold}"
    ".caption{fill:#555555}"
    ".cluster-label{fill:#8b0000}"
    ".left-out{font-size:13px;fill:#8b0000}";

struct Point {
    double x = 0;
    double y = 0;
};

// none draws nothing around the mark, uncertified a dashed ring of fixed size, and finite a disc
// sized from the radius.
enum class RadiusKind { none, uncertified, finite };

// A root as read, with the polar form of its nonzero value.
struct Root {
    PlotNumber re;
    PlotNumber im;
    RadiusKind kind = RadiusKind::none;
    PlotNumber radius;
    // While this is true the three polar fields keep their defaults and say nothing of the root;
    // mark() and disc_radius() test it first.
    bool zero = true;
    double log_modulus = 0;  // log10 |z|
    double cos_angle = 1;
    double sin_angle = 0;
};

Root read_root(const PlotRoot& given) {
    Root root;
    root.re = plot_number(given.z.re);
    root.im = plot_number(given.z.im);
    if (given.disc == PlotRoot::Disc::uncertified) {
        root.kind = RadiusKind::uncertified;
    } else if (given.disc == PlotRoot::Disc::certified) {
        root.kind = RadiusKind::finite;
        root.radius = plot_number(abs(given.radius));
    }
    root.zero = root.re.is_zero() && root.im.is_zero();
    if (!root.zero) {
        // Both parts relative to the larger's exponent: finite, and the modulus near 1 to 15.
        const long long scale = root.re.is_zero()   ? root.im.exponent
                                : root.im.is_zero() ? root.re.exponent
                                                    : std::max(root.re.exponent, root.im.exponent);
        // With parts 3E5 and 4E5, scale 5 gives a = 3 and b = 4: modulus 5, log_modulus about
        // 5.699, cosine 0.6 and sine 0.8. The angle does not depend on the scale, and only the
        // logarithm adds it back.
        const double a = scaled_to(root.re, scale);
        const double b = scaled_to(root.im, scale);
        const double modulus = std::hypot(a, b);
        root.log_modulus = std::log10(modulus) + static_cast<double>(scale);
        root.cos_angle = a / modulus;
        root.sin_angle = b / modulus;
    }
    return root;
}

// log10(1 + 10^t), for any t.
double log10_one_plus_power(double t) {
    // For t = 400 the plain 10^t overflows a double, while 10^-400 underflows to 0 and the sum is
    // 400. log1p keeps the small term that 1 + 10^t would round away for t = -20.
    if (t > 0) {
        return t + std::log1p(std::pow(10.0, -t)) / std::numbers::ln10;
    }
    return std::log1p(std::pow(10.0, t)) / std::numbers::ln10;
}

// The smallest of 1, 2, 5 x 10^k that is at least target (> 0), as d x 10^k.
void nice_step(double target, long long& digit, long long& power) {
    // For a target of 0.3667 power is -1 and the steps 0.1 and 0.2 are too small, so 0.5 is taken:
    // digit 5, power -1. The factor 1 - 1e-12 lets a target that rounding has put just above a
    // candidate still take it.
    power = static_cast<long long>(std::floor(std::log10(target)));
    for (long long d : {1, 2, 5}) {
        if (static_cast<double>(d) * std::pow(10.0, static_cast<double>(power)) >=
            target * (1 - 1e-12)) {
            digit = d;
            return;
        }
    }
    // Reached for a target above 5 x 10^power: 0.7 becomes 1 x 10^0.
    digit = 1;
    ++power;
}

// "1" or "1E+k", "1E-k": the label of a ring.
std::string power_of_ten(long long k) {
    return k == 0 ? "1" : (k < 0 ? "1E-" : "1E+") + std::to_string(k < 0 ? -k : k);
}

// Appends SVG elements to a text.
class Svg {
public:
    std::string text;

    // The class name goes in unescaped, so it must be a plain literal; the title is escaped and
    // becomes a child element that viewers show as a tooltip.
    void circle(const char* cls, Point c, double r, const std::string& title = "") {
        text += "<circle class=\"";
        text += cls;
        text += "\" cx=\"" + pixel_text(c.x) + "\" cy=\"" + pixel_text(c.y) + "\" r=\"" +
                pixel_text(r) + "\"";
        close_with_title(title, "circle");
    }

    void line(const char* cls, Point a, Point b) {
        text += "<line class=\"";
        text += cls;
        text += "\" x1=\"" + pixel_text(a.x) + "\" y1=\"" + pixel_text(a.y) + "\" x2=\"" +
                pixel_text(b.x) + "\" y2=\"" + pixel_text(b.y) + "\"/>\n";
    }

    // anchor: "start", "middle" or "end".
    void label(const char* cls, Point at, const char* anchor, const std::string& content) {
        text += "<text class=\"";
        text += cls;
        text += "\" x=\"" + pixel_text(at.x) + "\" y=\"" + pixel_text(at.y) + "\"";
        if (std::string(anchor) != "start") {
            text += " text-anchor=\"";
            text += anchor;
            text += "\"";
        }
        text += ">" + xml_text(content) + "</text>\n";
    }

private:
    void close_with_title(const std::string& title, const char* element) {
        if (title.empty()) {
            text += "/>\n";
            return;
        }
        text += "><title>" + xml_text(title) + "</title></";
        text += element;
        text += ">\n";
    }
};

// One panel: the scale chosen for its roots and everything drawn.
class Panel {
public:
    // Holds references to panel and roots, so both must outlive the object. Sequence 4 falls in
    // column 1 of row 1: x0_ = 440 and y0_ = 30 + 470 = 500.
    Panel(const PlotPanel& panel, const std::vector<Root>& roots, long long sequence)
        : panel_(panel), roots_(roots), sequence_(sequence) {
        x0_ = kPanelWidth * static_cast<double>(sequence % kColumns);
        y0_ = kHeading + kPanelHeight * static_cast<double>(sequence / kColumns);
        choose_scale();
    }

    std::string draw() {
        // The ids come from the sequence, not from the polynomial's number, because the clip path
        // is found by its id and the sequence is unique within a picture.
        const std::string id = std::to_string(sequence_ + 1);
        svg_.text += "<g class=\"panel\" id=\"panel-" + id + "\">\n";
        svg_.label("heading", {x0_ + kLeft, y0_ + 24}, "start",
                   "Polynomial " + std::to_string(panel_.number) + " (order " +
                       std::to_string(roots_.size()) + ")" +
                       (panel_.reliable ? "" : ", not reliable"));
        svg_.text += "<clipPath id=\"clip-" + id + "\"><rect x=\"" + pixel_text(x0_ + kLeft) +
                     "\" y=\"" + pixel_text(y0_ + kTop) + "\" width=\"" + pixel_text(kSide) +
                     "\" height=\"" + pixel_text(kSide) + "\"/></clipPath>\n";
        svg_.text += "<rect class=\"frame\" x=\"" + pixel_text(x0_ + kLeft) + "\" y=\"" +
                     pixel_text(y0_ + kTop) + "\" width=\"" + pixel_text(kSide) + "\" height=\"" +
                     pixel_text(kSide) + "\"/>\n";
        if (logarithmic_) {
            draw_log_axes();
        } else {
            draw_linear_axes();
        }
        svg_.text += "<g clip-path=\"url(#clip-" + id + ")\">\n";
        draw_roots();
        svg_.text += "</g>\n";
        draw_captions();
        svg_.text += "</g>\n";
        return svg_.text;
    }

private:
    Point corner() const { return {x0_ + kLeft, y0_ + kTop}; }
    Point centre() const { return {x0_ + kLeft + kSide / 2, y0_ + kTop + kSide / 2}; }

    void choose_scale() {
        double least = 0;
        double most = 0;
        int nonzero = 0;
        for (const Root& r : roots_) {
            // A root at 0 has no logarithm; it does not widen the span and is drawn at the centre
            // of the logarithmic scale.
            if (r.zero) {
                continue;
            }
            least = nonzero == 0 ? r.log_modulus : std::min(least, r.log_modulus);
            most = nonzero == 0 ? r.log_modulus : std::max(most, r.log_modulus);
            ++nonzero;
        }
        // A span of exactly 3 decades is still linear. Moduli 0.02 and 500 span about 4.4 decades
        // and take the logarithmic scale, with lmin_ = -2 and lmax_ = 3.
        logarithmic_ = nonzero >= 2 && most - least > kLinearDecades;
        if (logarithmic_) {
            lmin_ = static_cast<long long>(std::floor(least));
            lmax_ = static_cast<long long>(std::ceil(most));
            // The extra 1 in the divisor leaves one unit between the centre and the ring of
            // 10^lmin_. Over -2 to 3 there are six units of about 26.7 px, so 10^-2 lies 26.7 px
            // out and 10^3 at 160.
            per_decade_ = kLogRadius / static_cast<double>(1 + lmax_ - lmin_);
            return;
        }
        // Linear: every part relative to 10^scale_, the exponent of the largest part.
        bool any = false;
        for (const Root& r : roots_) {
            for (const PlotNumber* part : {&r.re, &r.im}) {
                // Zero parts must not count: an exponent of 0 from one would win over parts such
                // as 1E-50 and shrink them to nothing.
                if (!part->is_zero()) {
                    scale_ = any ? std::max(scale_, part->exponent) : part->exponent;
                    any = true;
                }
            }
        }
        if (!any) {
            return;  // every root 0: cx = cy = 0, h = 1
        }
        double x_lo = 0, x_hi = 0, y_lo = 0, y_hi = 0, largest = 0;
        // The first root sets the bounds, since starting from 0 would stretch the square to the
        // origin even for roots far from it.
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            const double x = scaled_to(roots_[j].re, scale_);
            const double y = scaled_to(roots_[j].im, scale_);
            x_lo = j == 0 ? x : std::min(x_lo, x);
            x_hi = j == 0 ? x : std::max(x_hi, x);
            y_lo = j == 0 ? y : std::min(y_lo, y);
            y_hi = j == 0 ? y : std::max(y_hi, y);
            largest = std::max({largest, std::fabs(x), std::fabs(y)});
        }
        cx_ = (x_lo + x_hi) / 2;
        cy_ = (y_lo + y_hi) / 2;
        // For roots 1 and -1 the spread is 2 and half_ is 1.1. A single root has no spread, so the
        // second bound, a thousandth of the largest part, keeps half_ above 0 for the divisions in
        // linear() and disc_radius().
        half_ = std::max(kMarginFactor * std::max(x_hi - x_lo, y_hi - y_lo) / 2,
                         largest * kLeastHalfWidth);
    }

    // The linear map of a point given relative to 10^scale_.
    Point linear(double x, double y) const {
        // With cx_ = 0 and half_ = 1.1, x = 1 lands 340 * 2.1 / 2.2, about 324.5 px, from the left
        // edge. y is measured from the top edge because SVG's y grows downwards.
        return {x0_ + kLeft + kSide * (x - cx_ + half_) / (2 * half_),
                y0_ + kTop + kSide * (cy_ + half_ - y) / (2 * half_)};
    }

    double u_of_log(double log_modulus) const {
        // The radial coordinate in units of per_decade_: 0 at the centre, 1 at 10^lmin_, one more
        // for each decade. Moduli below 10^(lmin_ - 1), which a disc's inner edge can reach, fold
        // into the centre.
        return std::max(0.0, 1 + log_modulus - static_cast<double>(lmin_));
    }

    Point mark(const Root& r) const {
        if (!logarithmic_) {
            return linear(scaled_to(r.re, scale_), scaled_to(r.im, scale_));
        }
        const Point c = centre();
        if (r.zero) {
            return c;
        }
        const double distance = per_decade_ * u_of_log(r.log_modulus);
        return {c.x + distance * r.cos_angle, c.y - distance * r.sin_angle};
    }

    // The disc's radius in pixels, before the smallest and largest sizes are applied.
    double disc_radius(const Root& r) const {
        if (r.radius.is_zero()) {
            return 0;
        }
        if (!logarithmic_) {
            // The cap keeps a huge radius finite; draw_roots() clamps the result to kLargestDisc
            // anyway.
            const double radius = std::min(scaled_to(r.radius, scale_), 1e6);
            return kSide * radius / (2 * half_);
        }
        const double log_radius = log10_magnitude(r.radius);
        if (r.zero) {
            return per_decade_ * u_of_log(log_radius);
        }
        // The image of the disc lies between the moduli rho - r and rho + r and within the
        // angle asin(r / rho) of the root's (all angles when r >= rho); a point of it is then
        // within |u(|w|) - u(rho)| + u(rho + r) (angle difference) of the mark.
        const double t = log_radius - r.log_modulus;  // log10(r / rho)
        const double u0 = u_of_log(r.log_modulus);
        const double outer = u_of_log(r.log_modulus + log10_one_plus_power(t));
        double inner = 0;
        double angle = std::numbers::pi;
        // When r >= rho the disc reaches the origin, so inner stays 0 and the angle stays at pi.
        if (t < 0) {
            const double ratio = std::pow(10.0, t);
            inner = u_of_log(r.log_modulus + std::log1p(-ratio) / std::numbers::ln10);
            angle = std::asin(ratio);
        }
        // For |z| = 10 and r = 1 with lmin_ = 0 and lmax_ = 4, u0 is 2, outer about 2.041, inner
        // about 1.954 and angle about 0.1002. cover is then 0.046 + 0.2045, about 0.25, which
        // makes a radius of 8 px at 32 px per decade.
        const double cover = std::max(outer - u0, u0 - inner) + outer * angle;
        // Two points at distances u0 and outer from the centre are at most u0 + outer apart, which
        // is the tighter limit once the angle grows large.
        return per_decade_ * std::min(cover, u0 + outer);
    }

    void draw_linear_axes() {
        long long digit = 1;
        long long power = 0;
        nice_step(2 * half_ / kLinearTicks, digit, power);
        const double step = static_cast<double>(digit) * std::pow(10.0, static_cast<double>(power));
        const Point c0 = corner();
        const double right = c0.x + kSide;
        const double bottom = c0.y + kSide;
        // The lines Re = 0 and Im = 0 where they fall inside the square.
        if (std::fabs(cx_) <= half_) {
            const double x = linear(0, 0).x;
            svg_.line("axis", {x, c0.y}, {x, bottom});
        }
        if (std::fabs(cy_) <= half_) {
            const double y = linear(0, 0).y;
            svg_.line("axis", {c0.x, y}, {right, y});
        }
        // Ticks lie at i * step for integers i; the 1e-9 keeps a tick that falls on the edge when
        // rounding puts it just outside.
        const auto first = [step](double lo) { return static_cast<long long>(std::ceil(lo / step - 1e-9)); };
        const auto last = [step](double hi) { return static_cast<long long>(std::floor(hi / step + 1e-9)); };
        for (long long i = first(cx_ - half_); i <= last(cx_ + half_); ++i) {
            const double x = linear(static_cast<double>(i) * step, 0).x;
            svg_.text += "<g class=\"tick-re\">";
            svg_.line("tick-mark", {x, bottom}, {x, bottom + 5});
            // The label is built from the integers i * digit and power + scale_, so it shows no
            // rounding of the double step and gets back the factor 10^scale_ taken out by
            // choose_scale().
            svg_.label("tick-label", {x, bottom + 17}, "middle", decimal_label(i * digit, power + scale_));
            svg_.text += "</g>\n";
        }
        for (long long i = first(cy_ - half_); i <= last(cy_ + half_); ++i) {
            const double y = linear(0, static_cast<double>(i) * step).y;
            svg_.text += "<g class=\"tick-im\">";
            svg_.line("tick-mark", {c0.x - 5, y}, {c0.x, y});
            svg_.label("tick-label", {c0.x - 7, y + 4}, "end", decimal_label(i * digit, power + scale_));
            svg_.text += "</g>\n";
        }
        svg_.label("axis-name", {right, bottom + 32}, "end", "Re");
        svg_.label("axis-name", {c0.x - 7, c0.y - 10}, "end", "Im");
    }

    void draw_log_axes() {
        const Point c = centre();
        const Point c0 = corner();
        svg_.line("axis", {c0.x, c.y}, {c0.x + kSide, c.y});
        svg_.line("axis", {c.x, c0.y}, {c.x, c0.y + kSide});
        const long long decades = lmax_ - lmin_;
        long long step = 1;
        // Tries 1, 2, 5, 10, 20, 50 and so on until six steps cover the decades: 25 decades take
        // step 5, 70 take step 20.
        for (long long power = 1; decades > kLogSteps * step; power *= 10) {
            for (long long d : {1, 2, 5, 10}) {
                step = d * power;
                if (decades <= kLogSteps * step) {
                    break;
                }
            }
        }
        // The multiples of step from lmin_ to lmax_ (floor division, for negative decades).
        long long first = lmin_ / step;
        // Integer division truncates towards zero, which already rounds a negative lmin_ up: -7 /
        // 5 is -1, decade -5. A positive one may need the increment: 7 / 5 is 1, decade 5, so
        // first becomes 2.
        if (first * step < lmin_) {
            ++first;
        }
        // The bounds 10^Lmin and 10^Lmax as plain rings where they are not labelled ones.
        for (long long bound : {lmin_, lmax_}) {
            if (bound % step != 0) {
                svg_.circle("ring", c, per_decade_ * static_cast<double>(1 + bound - lmin_));
            }
        }
        for (long long m = first; m * step <= lmax_; ++m) {
            const long long decade = m * step;
            const double radius = per_decade_ * static_cast<double>(1 + decade - lmin_);
            svg_.text += "<g class=\"ring-decade\">";
            svg_.circle("ring", c, radius);
            const double diagonal = radius * std::numbers::sqrt2 / 2;
            svg_.label("ring-label", {c.x + diagonal + 2, c.y - diagonal - 2}, "start",
                       power_of_ten(decade));
            svg_.text += "</g>\n";
        }
        svg_.label("axis-name", {c0.x + kSide, c0.y + kSide + 17}, "end", "Re");
        svg_.label("axis-name", {c0.x - 7, c0.y - 10}, "end", "Im");
    }

    void draw_roots() {
        std::vector<Point> marks;
        std::vector<double> reach;  // how far each root's drawing goes from its mark
        // Marks and extents are found for the whole panel first, since draw_clusters() needs the
        // sizes as drawn, which differ from the computed radii where the clamp applies.
        for (const Root& r : roots_) {
            marks.push_back(mark(r));
            double extent = kMarkRadius;
            if (r.kind == RadiusKind::finite) {
                extent = std::clamp(disc_radius(r), kSmallestDisc, kLargestDisc);
            } else if (r.kind == RadiusKind::uncertified) {
                extent = kUncertifiedRing;
            }
            reach.push_back(extent);
        }
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            const std::string which = "root " + std::to_string(j + 1);
            if (roots_[j].kind == RadiusKind::finite) {
                // A disc wider than the square would flood it: only its outline is drawn.
                svg_.circle(reach[j] > kSide / 2 ? "disc-wide" : "disc", marks[j], reach[j],
                            which + ": radius " + to_string(panel_.roots[j].radius, kRadiusDigits));
            } else if (roots_[j].kind == RadiusKind::uncertified) {
                svg_.circle("uncertified", marks[j], reach[j],
                            which + ": radius inf, not certified");
            }
        }
        draw_clusters(marks, reach);
        // Drawn last, because later SVG elements cover earlier ones: the marks stay visible and
        // their titles reachable over the discs and clusters.
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            svg_.circle("root", marks[j], kMarkRadius,
                        "root " + std::to_string(j + 1) + ": re " +
                            to_string(panel_.roots[j].z.re, panel_.digits) + ", im " +
                            to_string(panel_.roots[j].z.im, panel_.digits));
        }
    }

    void draw_clusters(const std::vector<Point>& marks, const std::vector<double>& reach) {
        std::vector<std::vector<std::size_t>> groups;
        std::map<int, std::size_t> group_of;
        for (std::size_t j = 0; j < roots_.size(); ++j) {
            const int id = panel_.roots[j].cluster;
            if (id < 0) {
                continue;
            }
            // emplace leaves an existing id alone, so a group gets the next index at its first
            // member and the groups keep the order of the roots.
            const auto [it, added] = group_of.emplace(id, groups.size());
            if (added) {
                groups.emplace_back();
            }
            groups[it->second].push_back(j);
        }
        const Point c0 = corner();
        for (const std::vector<std::size_t>& members : groups) {
            // The size shown is the one given with the first member; a cluster is passed over only
            // if both that and the number of members found here are below 2.
            const int size = panel_.roots[members.front()].cluster_size;
            if (members.size() < 2 && size < 2) {
                continue;
            }
            // The mean is of the marks in pixels, not of the roots, so the circle also fits on the
            // logarithmic scale.
            Point mean;
            for (std::size_t j : members) {
                mean.x += marks[j].x / static_cast<double>(members.size());
                mean.y += marks[j].y / static_cast<double>(members.size());
            }
            double radius = kSmallestCluster;
            std::string list;
            for (std::size_t j : members) {
                const double d = std::hypot(marks[j].x - mean.x, marks[j].y - mean.y);
                // The circle must contain each member's drawing: a mark 20 px from the mean with a
                // reach of 6 asks for 20 + 6 + 4 = 30 px.
                radius = std::max(radius, d + reach[j] + kClusterSpare);
                list += (list.empty() ? "" : ", ") + std::to_string(j + 1);
            }
            radius = std::min(radius, kLargestDisc);
            const std::string name = "cluster of " + std::to_string(size);
            svg_.circle("cluster", mean, radius, name + ": roots " + list);
            const double diagonal = radius * std::numbers::sqrt2 / 2;
            // The clamps keep the label inside the clipped square: 80 px are left for its text on
            // the right and 13 px above its baseline.
            const Point at{std::clamp(mean.x + diagonal + 3, c0.x + 3, c0.x + kSide - 80),
                           std::clamp(mean.y - diagonal - 3, c0.y + 13, c0.y + kSide - 4)};
            svg_.label("cluster-label", at, "start", name);
        }
    }

    void draw_captions() {
        const bool discs = std::any_of(roots_.begin(), roots_.end(),
                                       [](const Root& r) { return r.kind != RadiusKind::none; });
        std::vector<std::string> lines;
        if (logarithmic_) {
            lines.push_back("Logarithmic scale in |z| over " + std::to_string(lmax_ - lmin_) +
                            " decades, " + power_of_ten(lmin_) + " to " + power_of_ten(lmax_) + ":");
            lines.push_back("rings at powers of ten, angles kept, z = 0 at the centre");
        } else {
            lines.push_back("Linear scale");
        }
        if (discs) {
            lines.push_back(logarithmic_ ? "discs: covering the inclusion discs, 8 px across at least"
                                         : "discs: inclusion radii, 8 px across at least");
        }
        // Three lines at most, with baselines 428, 443 and 458 px below y0_, fit in the panel
        // height of 470.
        double y = y0_ + kTop + kSide + 48;
        for (const std::string& line : lines) {
            svg_.label("caption", {x0_ + 10, y}, "start", line);
            y += 15;
        }
    }

    const PlotPanel& panel_;
    const std::vector<Root>& roots_;
    long long sequence_;
    double x0_ = 0;
    double y0_ = 0;
    bool logarithmic_ = false;
    long long scale_ = 0;  // linear: parts are relative to 10^scale_
    double cx_ = 0;
    double cy_ = 0;
    double half_ = 1;
    long long lmin_ = 0;  // logarithmic: the decades shown
    long long lmax_ = 0;
    double per_decade_ = 0;
    Svg svg_;
};

}  // namespace

PlotWriter::PlotWriter(std::string title) : title_(std::move(title)) {}

PlotWriter::~PlotWriter() {
    // Still open here only if no finish() followed the spill; closing a tmpfile also deletes it.
    if (spill_ != nullptr) {
        std::fclose(spill_);
    }
}

void PlotWriter::add(const PlotPanel& panel) {
    if (count_ == kMaxPanels) {
        ++left_out_;
        return;
    }
    std::vector<Root> roots;
    for (const PlotRoot& given : panel.roots) {
        roots.push_back(read_root(given));
    }
    // The Panel lives only for this expression, while panel and roots are still there for its
    // references. count_ is still the number of panels before this one, which is its place in the
    // grid.
    keep(Panel(panel, roots, count_).draw());
    ++count_;
}

void PlotWriter::keep(const std::string& text) {
    if (spill_error_ != 0) {
        return;
    }
    pending_ += text;
    if (pending_.size() < kSpillSize) {
        return;
    }
    if (spill_ == nullptr) {
        spill_ = std::tmpfile();
        if (spill_ == nullptr) {
            return;  // no temporary file: the panels stay in memory
        }
    }
    errno = 0;
    if (std::fwrite(pending_.data(), 1, pending_.size(), spill_) != pending_.size()) {
        // Part of the text may be in the file: the picture can no longer be made whole.
        spill_error_ = errno != 0 ? errno : EIO;
        pending_.clear();
        return;
    }
    pending_.clear();
}

bool PlotWriter::finish(std::ostream& out) {
    // Flushing and rewinding come before the first output, so a failure here leaves out untouched.
    if (spill_ != nullptr && spill_error_ == 0) {
        errno = 0;
        if (std::fflush(spill_) != 0 || std::fseek(spill_, 0, SEEK_SET) != 0) {
            spill_error_ = errno != 0 ? errno : EIO;
        }
    }
    if (spill_error_ != 0) {
        if (spill_ != nullptr) {
            std::fclose(spill_);
            spill_ = nullptr;
        }
        pending_.clear();
        count_ = 0;
        left_out_ = 0;
        return false;
    }
    // Four panels make 3 columns and (4 + 2) / 3 = 2 rows, 1320 by 970 px; a picture without
    // panels still gets the room of one.
    const long long columns = std::clamp<long long>(count_, 1, kColumns);
    const long long rows = std::max<long long>(1, (count_ + kColumns - 1) / kColumns);
    const double panels_bottom = kHeading + kPanelHeight * static_cast<double>(rows);
    const std::string width = pixel_text(kPanelWidth * static_cast<double>(columns));
    const std::string height = pixel_text(panels_bottom + (left_out_ > 0 ? kFooter : 0));
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
        << "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" << width
        << "\" height=\"" << height << "\" viewBox=\"0 0 " << width << " " << height << "\">\n"
        << "<title>" << xml_text(title_) << "</title>\n"
        << "<style type=\"text/css\">" << kStyle << "</style>\n"
        << "<rect class=\"background\" x=\"0\" y=\"0\" width=\"" << width << "\" height=\""
        << height << "\"/>\n"
        << "<text class=\"title\" x=\"10.00\" y=\"20.00\">" << xml_text(title_) << "</text>\n";
    if (spill_ != nullptr) {
        char buffer[1 << 16];
        std::size_t got = 0;
        errno = 0;
        // fread returns 0 at the end and on an error alike, so ferror() tells them apart below.
        while ((got = std::fread(buffer, 1, sizeof buffer, spill_)) > 0) {
            out.write(buffer, static_cast<std::streamsize>(got));
        }
        if (std::ferror(spill_) != 0) {
            spill_error_ = errno != 0 ? errno : EIO;
        }
        std::fclose(spill_);
        spill_ = nullptr;
    }
    // pending_ holds the panels added after the last spill, so it must follow the file's text.
    out << pending_;
    if (count_ == 0) {
        out << "<text class=\"caption\" x=\"10.00\" y=\"60.00\">No roots to show.</text>\n";
    }
    if (left_out_ > 0) {
        out << "<text class=\"left-out\" x=\"10.00\" y=\"" << pixel_text(panels_bottom + 20)
            << "\">" << left_out_ << (left_out_ == 1 ? " more polynomial is" : " more polynomials are")
            << " not drawn: a picture holds at most " << kMaxPanels << " panels.</text>\n";
    }
    out << "</svg>\n";
    pending_.clear();
    count_ = 0;
    left_out_ = 0;
    // Covers the temporary file only; failed writes to out show in that stream's own state.
    return spill_error_ == 0;
}

bool write_plot(std::ostream& out, const std::string& title, const std::vector<PlotPanel>& panels) {
    PlotWriter writer(title);
    for (const PlotPanel& panel : panels) {
        writer.add(panel);
    }
    return writer.finish(out);
}
