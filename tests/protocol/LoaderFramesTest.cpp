/*
 * Checks CRC-16/MODBUS and the builders of the 64-byte loader frames. The start and end frames are
 * compared byte for byte. Data frames are checked block by block: each block holds a number,
 * sixteen data bytes and a checksum. A short tail is padded with 0xFF, and unused blocks stay
 * blank. LoaderProgressPercent is checked for how it maps full frames sent to a percentage.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string_view>
#include <vector>

#include "protocol/Crc16.h"
#include "protocol/LoaderFrames.h"

namespace vellomir {
namespace {

TEST(Crc16Test, ModbusReferenceValues) {
    constexpr std::string_view check = "123456789";
    // "123456789" is the standard check input for this CRC, and an empty span returns the initial
    // 0xFFFF.
    EXPECT_EQ(Crc16Modbus({reinterpret_cast<const std::uint8_t*>(check.data()), check.size()}), 0x4B37);
    std::vector<std::uint8_t> block0(18, 0xFF);
    // Block 0 with all-0xFF data: two zero number bytes then 16 bytes 0xFF, the 18 bytes a block's
    // CRC covers.
    block0[0] = block0[1] = 0;
    EXPECT_EQ(Crc16Modbus(block0), 0x9431);
    EXPECT_EQ(Crc16Modbus({}), 0xFFFF);
}

// Block `index` (0 to 2) of a data frame: 20 bytes from byte 4 on.
std::span<const std::uint8_t> LoaderBlockAt(const LoaderFrame& frame, std::size_t index) {
    // Blocks start at byte 4 and take 20 bytes each, so three of them end exactly at byte 64.
    return std::span<const std::uint8_t>(frame).subspan(4 + index * 20, 20);
}

std::vector<std::uint8_t> Filled(std::size_t size, std::uint8_t value) {
    return std::vector<std::uint8_t>(size, value);
}

TEST(LoaderFramesTest, StartAndEndFrames) {
    std::vector<std::uint8_t> start = Filled(64, 0xFF);
    start[0] = 0x05;
    start[1] = 0x02;
    start[2] = 0x02;
    start[3] = 0x00;
    // Bytes 5 to 63 stay 0xFF; the end frame differs only in bytes 2 and 4.
    start[4] = 0x01;
    const LoaderFrame startFrame = LoaderStartFrame();
    EXPECT_EQ(std::vector<std::uint8_t>(startFrame.begin(), startFrame.end()), start);
    std::vector<std::uint8_t> end = start;
    end[2] = 0x06;
    end[4] = 0x02;
    const LoaderFrame endFrame = LoaderEndFrame();
    EXPECT_EQ(std::vector<std::uint8_t>(endFrame.begin(), endFrame.end()), end);
}

TEST(LoaderFramesTest, ShortBlockIsFilledAndUnusedBlocksStayBlank) {
    // The rest of a 100-byte image: block 6 with 4 bytes.
    const std::vector<std::uint8_t> rest{1, 2, 3, 4};
    const LoaderFrame frame = LoaderDataFrame(6, rest);
    EXPECT_EQ(frame[0], 0x05);
    EXPECT_EQ(frame[2], 0x14);
    // A block is its number low byte first, its data padded to 16 bytes with 0xFF, then the CRC
    // low byte first.
    std::vector<std::uint8_t> block{6, 0, 1, 2, 3, 4};
    block.resize(18, 0xFF);
    const std::uint16_t crc = 0xFA8A;  // CRC-16/MODBUS of those 18 bytes
    block.push_back(crc & 0xFF);
    block.push_back(crc >> 8);
    const auto a = LoaderBlockAt(frame, 0);
    EXPECT_EQ(std::vector<std::uint8_t>(a.begin(), a.end()), block);
    // Unused blocks 1 and 2 get no number or CRC, so bytes 24 to 63 stay 0xFF.
    for (std::size_t i = 24; i < 64; ++i)
        EXPECT_EQ(frame[i], 0xFF) << i;
}

TEST(LoaderFramesTest, BlocksOfAFullAndOfATwoBlockFrame) {
    std::vector<std::uint8_t> data(48);
    std::iota(data.begin(), data.end(), 0);
    const LoaderFrame full = LoaderDataFrame(0x1FF, data);
    EXPECT_EQ(full[2], 0x3C);
    for (std::size_t b = 0; b < 3; ++b) {
        const auto block = LoaderBlockAt(full, b);
        // Block numbers count up from the first one given: 0x1FF, 0x200, 0x201, carrying into the
        // high byte.
        EXPECT_EQ(block[0] | (block[1] << 8), 0x1FF + static_cast<int>(b));
        EXPECT_TRUE(std::equal(block.begin() + 2, block.begin() + 18, data.begin() + 16 * b));
        EXPECT_EQ(block[18] | (block[19] << 8), Crc16Modbus(block.first(18)));
    }
    // A 20-byte image: block 0 with 16 bytes, block 1 with 4 and 12 bytes 0xFF.
    const LoaderFrame two = LoaderDataFrame(0, std::span(data).first(20));
    EXPECT_EQ(two[2], 0x28);
    const auto second = LoaderBlockAt(two, 1);
    // Block 1 takes image bytes 16 to 19 at positions 2 to 5, then 0xFF up to 17, and its CRC
    // covers that padding.
    EXPECT_EQ(second[0], 1);
    EXPECT_EQ(second[5], 19);
    EXPECT_EQ(second[6], 0xFF);
    EXPECT_EQ(second[17], 0xFF);
    EXPECT_EQ(second[18] | (second[19] << 8), Crc16Modbus(second.first(18)));
    for (std::size_t i = 44; i < 64; ++i)
        EXPECT_EQ(two[i], 0xFF) << i;
}

TEST(LoaderFramesTest, ProgressRunsFromTenToHundred) {
    // The percentage is 10 + 90 × frames sent / full frames, rounded down. 96 and 100 bytes both
    // have two full frames, so one frame sent gives 55.
    EXPECT_EQ(LoaderProgressPercent(1, 96), 55);
    EXPECT_EQ(LoaderProgressPercent(2, 96), 100);
    EXPECT_EQ(LoaderProgressPercent(2, 100), 100);
    EXPECT_EQ(LoaderProgressPercent(1, 65536), 10);  // 90 / 1365 rounds down
    EXPECT_EQ(LoaderProgressPercent(1365, 65536), 100);
    EXPECT_EQ(LoaderProgressPercent(0, 20), 100);  // no full frame: nothing to divide by
}

}  // namespace
}  // namespace vellomir
