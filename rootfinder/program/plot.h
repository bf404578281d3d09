// plot.h -- pictures of roots in the complex plane: one SVG 1.1 document, one panel per
// polynomial, written as plain text by this program.
//
// Picture.  Panels are 440 x 470 pixels, three to a row, in the order they are added: panel
// s (counted from 0) has its top left corner at x0 = 440 (s mod 3), y0 = 30 + 470 (s div 3);
// the first 30 pixels hold the picture's title.  The picture is 440 min(count, 3) wide (440
// at least) and 30 + 470 ceil(count / 3) high (500 at least).  A picture holds at most
// kMaxPanels (150) panels, so that every viewer opens it: the polynomials after the 150th are
// not drawn, and a line of 30 pixels more below the panels (class "left-out") says how many.
// Within a panel: the heading "Polynomial K (order n)" (", not reliable" added for such
// roots), the frame, a square of side S = 340 with its top left corner at (x0 + 70, y0 + 40),
// tick labels, and one to three caption lines below.  Every mark lies at least 10 pixels
// inside the frame (the linear square is 10% wider than the roots' spread, the logarithmic
// outer ring 10 pixels inside it); everything about a root is drawn inside the frame and cut
// at it.
//
// Every root has a mark (class "root", a dot of radius 2.5) at the point that its real and
// imaginary parts map to.  With a radius, a disc (class "disc") about the mark shows the
// inclusion disc, at least 8 pixels across, its <title> holding the radius (3 digits); a disc
// of more than 170 pixels radius, wider than the square, is drawn as its outline alone
// (class "disc-wide"), so that it does not flood the panel; a radius that is not certified
// gives a dashed ring (class "uncertified") instead.  Each cluster of two or more roots (the
// roots that share a cluster id: the root finder's clusters, with or without its radii) is
// outlined by a dashed circle (class "cluster") about the mean of its marks that holds every
// mark and disc of the cluster with 4 pixels to spare (10 pixels radius at least), labelled
// "cluster of k" with k its size as given.
//
// The map from a root x + iy to its mark (px, py), in pixels, exact up to the rounding of the
// coordinates to 0.01 and of the roots to 17 digits:
//
//   Linear scale, when the nonzero moduli of the panel's roots span at most three decades
//   (max |z| <= 1000 min |z| over the nonzero roots, measured in double precision).  With X
//   and Y the lists of the real and imaginary parts and M = max(|x|, |y|) over all roots:
//     cx = (min X + max X) / 2,  cy = (min Y + max Y) / 2,
//     h  = max(1.1 max(max X - min X, max Y - min Y) / 2,  M / 1000),   (h = 1, cx = cy = 0
//          when every root is 0)
//     px = x0 + 70 + S (x - cx + h) / (2h),   py = y0 + 40 + S (cy + h - y) / (2h).
//   The square shows [cx - h, cx + h] x [cy - h, cy + h]; h is at least a thousandth of the
//   largest part, so the tick labels need few digits and a tight cluster shows as one point
//   (with its outline).  Ticks are at the multiples of the step, the smallest of 1, 2, 5
//   times a power of ten that is at least 2h / 6, labelled with their exact values; the lines
//   Re = 0 and Im = 0 are drawn where they fall inside the square.  A disc of radius r has the
//   radius max(4, S r / (2h)) pixels.
//
//   Logarithmic scale in the modulus, when the nonzero moduli span more than three decades.
//   With Lmin = floor(log10 of the smallest nonzero modulus), Lmax = ceil(log10 of the
//   largest), D = Lmax - Lmin, and for a modulus rho
//     u(rho) = max(0, 1 + log10 rho - Lmin),   u(0) = 0,
//   a root rho e^(i theta) is drawn at the distance k u(rho) from the centre of the square in
//   the direction theta, k = 160 / (1 + D) pixels per decade:
//     px = x0 + 240 + k u(rho) cos theta,   py = y0 + 210 - k u(rho) sin theta.
//   So the circle of radius k is |z| = 10^Lmin, each further decade adds k, the outer circle
//   is |z| = 10^Lmax, and a root at 0 is at the centre; moduli below 10^(Lmin - 1), of which
//   there are none but 0, would be there too.  Rings (class "ring") mark the decades that are
//   multiples of the smallest of 1, 2, 5, 10, 20, ... giving at most 6 steps, labelled with
//   their modulus (each in a group of class "ring-decade"), and the circles of 10^Lmin and
//   10^Lmax; the caption says that the scale is logarithmic in |z| and keeps the angle.
//   A disc is drawn as the circle about the mark that covers the disc's image, at least 4
//   pixels in radius.
//
// Numbers keep their exponents apart from their mantissas (plot_text.h), so roots, radii and
// labels of any size the root finder writes (1E+9999 and 1E-9999 included) give finite
// coordinates; a disc far larger than the square is drawn with the radius 1360 pixels (four
// times the square's side, so cut at the frame either way) and its <title> keeps the true
// radius.  The same panels give the same bytes.
#ifndef BCDMATH_ROOTFINDER_PLOT_H
#define BCDMATH_ROOTFINDER_PLOT_H

#include <cstdio>
#include <iosfwd>
#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/polynomial/complex_decimal.h"

// One root as the picture takes it: its value (the roots as printed, rounded to the panel's
// digits), its disc and its cluster.
struct PlotRoot {
    ComplexDecimal z;
    enum class Disc { none, uncertified, certified };
    Disc disc = Disc::none;  // certified: radius holds the inclusion radius
    Decimal radius;
    int cluster = -1;      // the root's cluster id (any number shared by its roots), -1: none
    int cluster_size = 1;  // the size written on the cluster's outline
};

// One polynomial's panel: its number (shown in the heading) and its roots, with the digits
// their texts show in the tooltips.  A panel of roots that are not reliable says so in its
// heading.
struct PlotPanel {
    long long number = 0;
    std::vector<PlotRoot> roots;
    bool reliable = true;
    int digits = 56;
};

// The most panels a picture holds: 50 rows, 23530 pixels high, within the 32767 pixels that
// renderers and image formats take as their largest side.
constexpr long long kMaxPanels = 150;

// Writes a picture panel by panel.  Panels are kept as SVG text in a temporary file (in
// memory when none can be made), so memory stays bounded however many panels there are.
class PlotWriter {
public:
    // title: the picture's heading (any bytes; escaped).
    explicit PlotWriter(std::string title);
    ~PlotWriter();
    PlotWriter(const PlotWriter&) = delete;
    PlotWriter& operator=(const PlotWriter&) = delete;

    // Draws panel after the panels before it.
    void add(const PlotPanel& panel);

    // The number of panels drawn, and of those left out (past kMaxPanels).
    long long count() const { return count_; }
    long long left_out() const { return left_out_; }

    // Writes the whole picture to out; the writer is then empty again.  false when the
    // panels kept in the temporary file could not be written there or read back (nothing is
    // written to out then; error() tells why).
    bool finish(std::ostream& out);

    // The errno of the temporary file's failure, 0 while there is none.
    int error() const { return spill_error_; }

private:
    void keep(const std::string& text);

    std::string title_;
    long long count_ = 0;
    long long left_out_ = 0;
    std::string pending_;       // panel text not yet moved to the file
    std::FILE* spill_ = nullptr;
    int spill_error_ = 0;       // once set, panels are no longer kept
};

// The whole picture of panels at once.  Returns false when the panels could not be kept
// (PlotWriter::finish).
bool write_plot(std::ostream& out, const std::string& title, const std::vector<PlotPanel>& panels);

#endif  // BCDMATH_ROOTFINDER_PLOT_H
