// Throughput of the display's drawing statements: lines (short, long and far
// off the page), circles (small symbol rings and huge clipped rings), PAINT of
// symbol-sized and screen-sized areas, and DRAW macros of the size of a glyph.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "platform/Display.h"

namespace {

// A small fixed pseudo-random sequence, so every run draws the same things.
struct Lcg {
    // Each benchmark builds its own source from this default seed, so a benchmark draws the same
    // sequence whichever others run before it.
    uint32_t state = 12345;
    // The state wraps modulo 2^32 on purpose. Only its top 24 bits are used, as the low bits of
    // such a generator repeat quickly; dividing by 2^24 gives a value from 0 up to but not
    // including range. With 8388608 in those bits and a range of 640 the result is 320.
    double next(double range) {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) * (range / 16777216.0);
    }
};

void BM_LineAcrossScreen(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        d.line(r.next(640), r.next(350), r.next(640), r.next(350), 1 + (state.iterations() & 7));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineAcrossScreen);

void BM_LineShortMapSegment(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        const double x = r.next(640), y = r.next(350);
        // Offsets run from -6 to just under 6, so a segment is at most about 8.5 pixels long and
        // setup outweighs pixel work. One that starts near an edge may leave the page.
        d.line(x, y, x + r.next(12) - 6, y + r.next(12) - 6, 10);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineShortMapSegment);

void BM_LineToFarPoint(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        // The first end is on the page; the other lies anywhere within 20000 pixels of the origin,
        // so nearly every line has to be clipped.
        d.line(r.next(640), r.next(350), r.next(40000) - 20000, r.next(40000) - 20000, 9);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineToFarPoint);

void BM_LineStyled(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        // Seed and coordinate ranges match BM_LineAcrossScreen, so the two rates can be compared
        // to see what the style mask costs.
        d.line(r.next(640), r.next(350), r.next(640), r.next(350), 12, zelt::LineForm::Line,
               0x00FF);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LineStyled);

void BM_CircleSymbolRing(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) d.circle(r.next(640), r.next(350), 6, 14);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleSymbolRing);

void BM_CircleHugeClipped(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    // The page's corners are about 365 pixels from this centre and the radius starts at 1000, so
    // the ring runs outside the page.
    for (auto _ : state) d.circle(320, 175, 1000 + r.next(30000), 12);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleHugeClipped);

void BM_CircleArc(benchmark::State& state) {
    zelt::Display d;
    for (auto _ : state) d.circle(320, 175, 60, 11, 0.5, 2.5);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CircleArc);

void BM_PaintSymbol(benchmark::State& state) {
    zelt::Display d;
    for (auto _ : state) {
        // The untimed box wipes the last fill and the ring is drawn afresh inside it. Without
        // this, the next paint would start on a pixel that already has the border colour.
        state.PauseTiming();
        d.line(300, 165, 340, 185, 0, zelt::LineForm::BoxFill);
        d.circle(320, 175, 8, 13);
        state.ResumeTiming();
        d.paint(320, 175, 13);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PaintSymbol);

void BM_PaintScreen(benchmark::State& state) {
    zelt::Display d;
    int colour = 1;
    for (auto _ : state) {
        // Runs 2, 3, up to 15, then 1: never 0, and never the colour just painted, so each flood
        // has pixels to change.
        colour = colour % 15 + 1;
        d.paint(320, 175, colour);  // floods the whole page every time
    }
    state.SetItemsProcessed(state.iterations() * 640 * 350);
}
BENCHMARK(BM_PaintScreen);

void BM_PaintScreenWithBorder(benchmark::State& state) {
    zelt::Display d;
    d.line(100, 100, 500, 300, 15, zelt::LineForm::Box);
    int colour = 1;
    for (auto _ : state) {
        // Stops at 14, so the fill never takes the border's colour 15 and the box drawn once above
        // serves every pass.
        colour = colour % 14 + 1;
        d.paint(320, 175, colour, 15);
    }
    // Pixels strictly inside the box: columns 101 to 499 and rows 101 to 299.
    state.SetItemsProcessed(state.iterations() * 399 * 199);
}
BENCHMARK(BM_PaintScreenWithBorder);

void BM_DrawGlyph(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        // Keeps the start at least 20 pixels from each edge. It is set on every pass because the
        // macro moves relative to the current point and would otherwise drift.
        d.setGraphicsPoint(r.next(600) + 20, r.next(310) + 20);
        d.draw("c14bm-4,-3r8d6l8u6c12nr8f3e3c15bm+2,-2TA 0u4r2d4l2TA0");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawGlyph);

void BM_DrawTurned(benchmark::State& state) {
    zelt::Display d;
    Lcg r;
    for (auto _ : state) {
        d.setGraphicsPoint(r.next(600) + 20, r.next(310) + 20);
        // An angle that is no multiple of 90 makes the strokes slanted; the closing TA0 puts the
        // angle back for whatever is drawn next.
        d.draw("TA-37bu5r3g5h5r3TA0");
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DrawTurned);

void BM_PrintRow(benchmark::State& state) {
    zelt::Display d;
    const std::string row(80, 'X');
    for (auto _ : state) {
        // Without going back to the same place, later rows would move down the page and the timing
        // could include scrolling.
        d.locate(10, 1);
        d.print(row);
    }
    state.SetItemsProcessed(state.iterations() * 80);
}
BENCHMARK(BM_PrintRow);

}  // namespace
