// The texts of the root pictures and the writer's bookkeeping.  The picture's geometry is
// checked from its coordinates by plot/check_plot.py; here: numbers with their exponents
// apart, exact tick labels, fixed-decimal coordinates, escaping, and a picture of many panels
// (kept in a temporary file) that comes out whole and in order.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <vector>

#include "decimal/decimal.h"
#include "rootfinder/program/plot.h"
#include "rootfinder/program/plot_text.h"

namespace {

Decimal dec(const char* text) { return Decimal(std::string_view(text)); }

struct NumberCase {
    const char* text;
    double mantissa;
    long long exponent;
};

TEST(PlotText, NumbersKeepTheirExponentsApart) {
    const std::vector<NumberCase> cases = {
        {"+1.5E-0003", 1.5, -3},
        {"-2.5", -2.5, 0},
        {"12", 1.2, 1},
        {"0.00125", 1.25, -3},
        {"+1.0E+9999", 1, 9999},
        {"-9.99E+9999", -9.99, 9999},
        {"1E-9999", 1, -9999},
        // 17 significant digits are kept; 9.99...9 with more rounds up to 10 and moves on.
        {"9.99999999999999999999", 1, 1},
        {"123456789012345678901234567890", 1.2345678901234568, 29},
    };
    for (const NumberCase& c : cases) {
        SCOPED_TRACE(c.text);
        const PlotNumber x = plot_number(dec(c.text));
        EXPECT_DOUBLE_EQ(c.mantissa, x.mantissa);
        EXPECT_EQ(c.exponent, x.exponent);
    }
    for (const char* text : {"0", "-0.0E+0000", "0e5"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(plot_number(dec(text)).is_zero());
        EXPECT_EQ(0, plot_number(dec(text)).exponent);
    }
}

TEST(PlotText, ScalingSaturatesOnlyFarOutside) {
    const PlotNumber x = plot_number(dec("2.5E+9999"));
    EXPECT_DOUBLE_EQ(2.5, scaled_to(x, 9999));
    EXPECT_DOUBLE_EQ(0.025, scaled_to(x, 10001));
    EXPECT_DOUBLE_EQ(1e300, scaled_to(x, 0));  // 10^9999 relative to 1: saturated
    EXPECT_EQ(0.0, scaled_to(plot_number(dec("-1E-9999")), 0));
    EXPECT_DOUBLE_EQ(-1e300, scaled_to(plot_number(dec("-1E+9999")), -1));
    EXPECT_DOUBLE_EQ(9999.0 + std::log10(2.5), log10_magnitude(x));
    EXPECT_DOUBLE_EQ(-9999.0, log10_magnitude(plot_number(dec("-1E-9999"))));
}

struct LabelCase {
    long long integer;
    long long exponent;
    const char* text;
};

TEST(PlotText, TickLabelsAreExactAndShort) {
    const std::vector<LabelCase> cases = {
        {0, 5, "0"},          {0, -9999, "0"},       {25, 1, "250"},
        {-25, -3, "-0.025"},  {5, -1, "0.5"},        {15, -1, "1.5"},
        {123456, 0, "123456"}, {1, 6, "1E+6"},        {1234567, 0, "1.234567E+6"},
        {1, -4, "0.0001"},    {1, -5, "1E-5"},       {-5, 9998, "-5E+9998"},
        {1, -9999, "1E-9999"}, {2000, -3, "2"},       {-20, 9997, "-2E+9998"},
        {9995, -4, "0.9995"}, {10005, -4, "1.0005"}, {-7, 0, "-7"},
    };
    for (const LabelCase& c : cases) {
        EXPECT_EQ(c.text, decimal_label(c.integer, c.exponent)) << c.integer << "E" << c.exponent;
    }
}

TEST(PlotText, PixelCoordinatesHaveTwoDecimals) {
    EXPECT_EQ("0.00", pixel_text(0));
    EXPECT_EQ("0.00", pixel_text(-0.004));  // no "-0.00"
    EXPECT_EQ("12.50", pixel_text(12.5));
    EXPECT_EQ("-3.00", pixel_text(-3));
    EXPECT_EQ("1.01", pixel_text(1.005 + 1e-9));
    EXPECT_EQ("-1.01", pixel_text(-1.005 - 1e-9));
    EXPECT_EQ("1360.00", pixel_text(1360));
    EXPECT_EQ("85.45", pixel_text(85.454545));
}

TEST(PlotText, TextIsEscapedIntoWellFormedXml) {
    EXPECT_EQ("a &lt;b&gt; &amp; &quot;c&quot; &apos;d&apos;", xml_text("a <b> & \"c\" 'd'"));
    EXPECT_EQ("tab\tline\n", xml_text("tab\tline\n"));
    EXPECT_EQ("?bell?cr", xml_text("\x01" "bell\r" "cr"));
    EXPECT_EQ("\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80", xml_text("\xC3\xBC \xE2\x82\xAC \xF0\x9F\x98\x80"));
    // Not UTF-8: a stray continuation byte, a cut sequence, an overlong form, a surrogate, a
    // code point past U+10FFFF, and U+FFFE, which XML does not allow.
    EXPECT_EQ("?x", xml_text("\x80x"));
    EXPECT_EQ("??", xml_text("\xE2\x82"));
    EXPECT_EQ("??", xml_text("\xC0\xAF"));
    EXPECT_EQ("???", xml_text("\xED\xA0\x80"));
    EXPECT_EQ("????", xml_text("\xF4\x90\x80\x80"));
    EXPECT_EQ("???", xml_text("\xEF\xBF\xBE"));
}

// A panel of roots given as texts: re, im and, when there, the radius ("inf": not certified).
PlotPanel panel_of(long long number, const std::vector<std::vector<std::string>>& roots) {
    PlotPanel panel;
    panel.number = number;
    for (const std::vector<std::string>& r : roots) {
        PlotRoot root;
        root.z = ComplexDecimal{dec(r[0].c_str()), dec(r[1].c_str())};
        if (r.size() > 2) {
            root.disc = r[2] == "inf" ? PlotRoot::Disc::uncertified : PlotRoot::Disc::certified;
            root.radius = r[2] == "inf" ? Decimal() : dec(r[2].c_str());
        }
        panel.roots.push_back(root);
    }
    return panel;
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++count;
    }
    return count;
}

TEST(PlotWriter, PanelsAreHeadedWithTheirNumbersAndVerdicts) {
    PlotWriter writer("t");
    writer.add(panel_of(1, {{"1", "0"}}));
    PlotPanel unreliable = panel_of(4, {{"1", "0", "inf"}, {"2", "0", "1E-3"}});
    unreliable.reliable = false;
    writer.add(unreliable);
    EXPECT_EQ(2, writer.count());
    std::ostringstream out;
    writer.finish(out);
    const std::string svg = out.str();
    EXPECT_EQ(2u, occurrences(svg, "<g class=\"panel\""));
    EXPECT_NE(std::string::npos, svg.find(">Polynomial 1 (order 1)</text>"));
    EXPECT_NE(std::string::npos, svg.find(">Polynomial 4 (order 2), not reliable</text>"));
    EXPECT_EQ(0, writer.count());
}

TEST(PlotWriter, AnEmptyPictureIsStillAPicture) {
    std::ostringstream out;
    EXPECT_TRUE(write_plot(out, "none", {}));
    const std::string svg = out.str();
    EXPECT_NE(std::string::npos, svg.find("width=\"440.00\" height=\"500.00\""));
    EXPECT_NE(std::string::npos, svg.find("No roots to show."));
    EXPECT_EQ("</svg>\n", svg.substr(svg.size() - 7));
}

// A picture holds at most 150 panels, the rest counted at its foot; panels of many roots are
// more than the writer keeps in memory: they go through its temporary file and must come back
// whole, once each and in order, after the header.
TEST(PlotWriter, ManyPanelsComeOutWholeInOrderAndCapped) {
    constexpr int kPanels = 400;
    PlotWriter writer("many");
    for (int k = 1; k <= kPanels; ++k) {
        std::vector<std::vector<std::string>> roots;
        for (int j = 0; j < 40; ++j) {
            roots.push_back({std::to_string(k + j), "1", j % 2 ? "1E-3" : "inf"});
        }
        writer.add(panel_of(k, roots));
    }
    EXPECT_EQ(150, writer.count());
    EXPECT_EQ(250, writer.left_out());
    std::ostringstream out;
    writer.finish(out);
    const std::string svg = out.str();
    EXPECT_GT(svg.size(), std::size_t{1} << 21);
    EXPECT_EQ(0u, svg.find("<?xml"));
    EXPECT_EQ(1u, occurrences(svg, "<svg "));
    EXPECT_EQ("</svg>\n", svg.substr(svg.size() - 7));
    const std::string height = std::to_string(30 + 470 * 50 + 30) + ".00";
    EXPECT_NE(std::string::npos, svg.find("width=\"1320.00\" height=\"" + height + "\""));
    std::size_t at = 0;
    for (int k = 1; k <= 150; ++k) {
        const std::string id = "<g class=\"panel\" id=\"panel-" + std::to_string(k) + "\">";
        const std::size_t next = svg.find(id, at);
        ASSERT_NE(std::string::npos, next) << "panel " << k << " missing or out of order";
        at = next + id.size();
    }
    EXPECT_EQ(std::string::npos, svg.find("id=\"panel-151\""));
    EXPECT_EQ(150u * 20, occurrences(svg, "class=\"uncertified\""));
    EXPECT_NE(std::string::npos,
              svg.find(">250 more polynomials are not drawn: a picture holds at most 150 "
                       "panels.</text>\n</svg>\n"));
}

TEST(PlotWriter, TheSamePanelsGiveTheSameBytes) {
    const std::vector<PlotPanel> panels = {
        panel_of(7, {{"+1.0E+9999", "-2.0E+9998", "1E+9990"}, {"0", "0", "1E-9999"}}),
        panel_of(8, {{"1E-20", "0"}, {"0", "1E+5", "inf"}, {"-3", "4", "2"}}),
    };
    std::ostringstream first;
    std::ostringstream second;
    write_plot(first, "same", panels);
    write_plot(second, "same", panels);
    EXPECT_EQ(first.str(), second.str());
    EXPECT_EQ(std::string::npos, first.str().find("inf\""));
    EXPECT_EQ(std::string::npos, first.str().find("nan"));
}

}  // namespace
