// A file written in blocks by a thread of its own holds exactly the text given, in order,
// and a failed write is reported after Close.
#include <gtest/gtest.h>

#include <cstring>

#include "store_fixture.h"
#include "textio/block_file.h"

namespace kep::testing {
namespace {

TEST(BlockFile, TextOfEverySizeArrivesInOrder) {
    TempDir dir;
    const std::string path = dir.Path("out.txt");
    std::string expected;
    {
        // Tiny blocks: 16 bytes handed over, 8 more of room.
        BlockFile file(path, 16, 8);
        for (int k = 0; k < 200; ++k) {
            const std::string piece(static_cast<std::size_t>(k % 7), static_cast<char>('a' + k % 26));
            file.Append(piece);
            expected += piece;
            const std::string direct = std::to_string(k);  // at most 8 bytes, straight in
            char* room = file.Room();
            std::memcpy(room, direct.data(), direct.size());
            file.Commit(room + direct.size());
            expected += direct;
            EXPECT_TRUE(file.FlushIfFull());
        }
        const std::string longText(1000, 'z');  // many blocks at once
        file.Append(longText);
        expected += longText;
        file.Close();
        EXPECT_TRUE(file.ok());
    }
    EXPECT_EQ(FileBytes(path), expected);
}

// A file written again ends where the new text ends, however long it was before.
TEST(BlockFile, ReplacesALongerFile) {
    TempDir dir;
    const std::string path = dir.Path("out.txt");
    WriteFileBytes(path, std::string(100000, 'o'));
    {
        BlockFile file(path, 16, 8);
        file.Append("new text");
        file.Close();
        EXPECT_TRUE(file.ok());
    }
    EXPECT_EQ(FileBytes(path), "new text");
}

TEST(BlockFile, FailuresAreReported) {
    BlockFile full("/dev/full", 16, 8);
    full.Append(std::string(100, 'x'));
    full.Close();
    EXPECT_FALSE(full.ok());
    EXPECT_FALSE(full.error().empty());

    TempDir dir;
    BlockFile missing(dir.Path("no/such/folder/out.txt"), 16, 8);
    EXPECT_FALSE(missing.ok());
    missing.Append("text");
    missing.Close();
    EXPECT_FALSE(missing.error().empty());
}

}  // namespace
}  // namespace kep::testing
