// The deadline pacer on a fake clock: steady ticks, lateness carried, resync after a stall.
#include <gtest/gtest.h>
#include "platform/sdl/FramePacer.h"

namespace {

struct tFakeTime {
    double now = 100.0;
    std::vector<double> sleptUntil;
};

tFramePacer pacerOn(tFakeTime& time) {
    return tFramePacer(
        60.0, [&time] { return time.now; },
        [&time](double when) {
            time.sleptUntil.push_back(when);
            time.now = when;
        });
}

constexpr double kPeriod = 1.0 / 60.0;

TEST(FramePacerTest, QuickFramesWaitForEachTickWithoutDrift) {
    tFakeTime time;
    tFramePacer pacer = pacerOn(time);
    for (int i = 0; i < 600; ++i) {
        time.now += 0.002;  // the frame's work
        pacer.wait();
    }
    EXPECT_EQ(time.sleptUntil.size(), 600u);
    EXPECT_NEAR(time.now, 100.002 + 600 * kPeriod, 1e-9);
}

TEST(FramePacerTest, ALateFrameShortensTheNextWaitInsteadOfSlippingTheRate) {
    tFakeTime time;
    tFramePacer pacer = pacerOn(time);
    pacer.wait();
    const double tick = pacer.deadline();
    time.now += kPeriod + 0.005;  // overran its tick by 5 ms: no sleep at all
    pacer.wait();
    EXPECT_EQ(time.sleptUntil.size(), 1u);
    time.now += 0.001;
    pacer.wait();  // back on the original grid
    EXPECT_NEAR(time.sleptUntil.back(), tick + 2 * kPeriod, 1e-9);
}

TEST(FramePacerTest, ALongStallStartsAfreshInsteadOfRacingToCatchUp) {
    tFakeTime time;
    tFramePacer pacer = pacerOn(time);
    pacer.wait();
    time.now += 2.0;  // loading, or a dragged window
    const double stalledUntil = time.now;
    pacer.wait();
    EXPECT_NEAR(pacer.deadline(), stalledUntil + kPeriod, 1e-9);
    const size_t sleeps = time.sleptUntil.size();
    time.now += 0.001;
    pacer.wait();
    EXPECT_EQ(time.sleptUntil.size(), sleeps + 1);  // no burst of unpaced frames
}

}  // namespace
