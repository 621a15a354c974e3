#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

#include "platform/sound.h"
#include "test_support.h"

namespace dm {
namespace {

void WriteWav(const std::string& path, int samples) {
    std::ofstream f(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
    f << "RIFF";
    u32(36 + std::uint32_t(samples) * 2);
    f << "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(22050);
    u32(22050 * 2);
    u16(2);
    u16(16);
    f << "data";
    u32(std::uint32_t(samples) * 2);
    for (int i = 0; i < samples; ++i) u16(std::uint16_t((i % 50) * 600));
}

TEST(Sound, MissingOrBrokenFilesPlayNothing) {
    std::string dir = test::ScratchDir("sound");
    std::ofstream(dir + "/bad.wav") << "RIFF....not a wave";
    EXPECT_FALSE(PlaySound(dir + "/none.wav"));
    EXPECT_FALSE(PlaySound(dir + "/bad.wav"));
}

TEST(Sound, AWaveIsQueuedAndANewOneReplacesIt) {
    if (!AudioAvailable()) GTEST_SKIP() << "no audio device";
    std::string dir = test::ScratchDir("sound_ok");
    WriteWav(dir + "/1CLICK.wav", 22050);
    ASSERT_TRUE(PlaySound(dir + "/1click.WAV"));
    unsigned one = QueuedSoundBytes();
    ASSERT_GT(one, 0u);
    ASSERT_TRUE(PlaySound(dir + "/1CLICK.wav"));
    // The first is cut off, not queued behind: at most one whole wave waits. The device may have
    // played some of the first before it was measured, hence the margin.
    EXPECT_LT(QueuedSoundBytes(), one * 3 / 2);
    StopSound();
    EXPECT_EQ(QueuedSoundBytes(), 0u);
}

// With nothing to play the device is not kept running (its thread would wake the game some forty
// times a second): paused when the effect ends, closed after a moment, opened by the next effect.
TEST(Sound, TheDeviceRunsOnlyWhileThereIsSomethingToPlay) {
    if (!AudioAvailable()) GTEST_SKIP() << "no audio device";
    test::InitApp();
    std::string dir = test::ScratchDir("sound_idle");
    WriteWav(dir + "/1CLICK.wav", 441);  // 20 ms
    SetSoundIdleClose(30);
    ASSERT_TRUE(PlaySound(dir + "/1CLICK.wav"));
    EXPECT_TRUE(SoundDeviceOpen());
    const std::uint64_t end = App().Ticks() + 2000;
    while (SoundDeviceOpen() && App().Ticks() < end) App().Step(10);
    EXPECT_FALSE(SoundDeviceOpen());
    ASSERT_TRUE(PlaySound(dir + "/1CLICK.wav"));
    EXPECT_TRUE(SoundDeviceOpen());
    EXPECT_GT(QueuedSoundBytes(), 0u);
    StopSound();
    SetSoundIdleClose(1500);
}

TEST(Sound, MutedSuspendedOrSilentNothingPlaysAndTheEffectPlayingStops) {
    if (!AudioAvailable()) GTEST_SKIP() << "no audio device";
    std::string dir = test::ScratchDir("sound_volume");
    WriteWav(dir + "/1CLICK.wav", 22050);
    const std::string click = dir + "/1CLICK.wav";
    ASSERT_TRUE(PlaySound(click));
    const unsigned full = QueuedSoundBytes();
    SetSoundMuted(true);
    EXPECT_EQ(QueuedSoundBytes(), 0u);
    EXPECT_FALSE(PlaySound(click));
    SetSoundMuted(false);
    SetSoundSuspended(true);
    EXPECT_FALSE(PlaySound(click));
    SetSoundSuspended(false);
    SetSoundVolume(0);
    EXPECT_FALSE(PlaySound(click));
    // A lower volume plays the whole effect.
    SetSoundVolume(40);
    ASSERT_TRUE(PlaySound(click));
    EXPECT_GE(QueuedSoundBytes() + 4096, full);
    SetSoundVolume(100);
    StopSound();
}

}  // namespace
}  // namespace dm
