/*
 * Checks how the two names of a profile survive saving and loading, and what happens when its file
 * is damaged or unreadable. Each test works in its own temporary folder and passes names through
 * SaveProfile and LoadProfile, or alters the bytes in between. A failed load must leave the
 * caller's names alone, and a file that cannot be read must not be overwritten.
 */
#include "persistence/profile.h"

#include <gtest/gtest.h>

#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(Profile, NamesRoundTripCutTo18AndAFreshProfileIsBlank) {
    TempFolder dir;
    // Filled in beforehand, so that blank names afterwards can only come from the load.
    Profile p{"someone", "something"};
    ASSERT_TRUE(LoadProfile(dir.paths(), p));  // created blank on first use
    EXPECT_EQ(p.playerName, "");
    EXPECT_EQ(p.companyName, "");
    EXPECT_EQ(FileBytes(ProfileFile(dir.paths())), Bytes(kProfileSize, 0));

    ASSERT_TRUE(SaveProfile(dir.paths(), {"Anastasia Kovacevic-Horvat", "Red Intelligence"}));
    Profile back;
    ASSERT_TRUE(LoadProfile(dir.paths(), back));
    EXPECT_EQ(back.playerName, "Anastasia Kovacevi");
    EXPECT_EQ(back.companyName, "Red Intelligence");

    // A file whose length byte claims more than 18 characters is cut to 18.
    Bytes file = FileBytes(ProfileFile(dir.paths()));
    // The player name takes a length byte and 18 characters, offsets 0 to 18, so offset 19 is the
    // company name's length byte.
    file[19] = 30;
    WriteBytes(ProfileFile(dir.paths()), file);
    ASSERT_TRUE(LoadProfile(dir.paths(), back));
    EXPECT_EQ(back.companyName.size(), 18u);
    // "Red Intelligence" has 16 characters; the other two of the 18 come from the bytes behind it,
    // so they are not compared.
    EXPECT_EQ(back.companyName.substr(0, 16), "Red Intelligence");
}

TEST(Profile, ADamagedProfileKeepsTheNamesAndSaysSo) {
    TempFolder dir;
    ASSERT_TRUE(SaveProfile(dir.paths(), {"Ana", "SpyCom"}));
    // An empty file, one cut short and one a single byte too long: resize cuts the encoded profile
    // or pads it with 'z'.
    for (std::size_t size : {std::size_t{0}, std::size_t{20}, kProfileSize + 1}) {
        Bytes file = EncodeProfile({"Other", "Names"});
        file.resize(size, 'z');
        WriteBytes(ProfileFile(dir.paths()), file);
        Profile p{"Typed", "Before"};
        const FileResult r = LoadProfile(dir.paths(), p);
        EXPECT_FALSE(r.ok) << size;
        EXPECT_NE(r.message.find("profile"), std::string::npos) << r.message;
        EXPECT_EQ(p.playerName, "Typed") << size;
        EXPECT_EQ(p.companyName, "Before") << size;
    }
}

TEST(Profile, AProfileThatExistsButCannotBeReadIsNotReplaced) {
    TempFolder dir;
    ASSERT_TRUE(SaveProfile(dir.paths(), {"Ana", "SpyCom"}));
    const Bytes kept = FileBytes(ProfileFile(dir.paths()));
    {
        const std::string file = ProfileFile(dir.paths());
        testing::Unreadable lock(file.substr(0, file.find_last_of('/')), file);
        // Each pass steps up before chmod, so the profile's own folder keeps its 0777, and the
        // last pass opens the temporary folder itself, which mkdtemp made 0700.
        for (std::string up = file.substr(0, file.find_last_of('/')); up.size() > dir.path().size();) {
            up = up.substr(0, up.find_last_of('/'));
            ::chmod(up.c_str(), 0755);  // the way there stays open to the other user
        }
        // Failures come back as text because, under root, the body runs in a forked child whose
        // test expectations would not reach this process.
        const std::string failure = testing::AsAnotherUser([&]() -> std::string {
            Profile p{"Typed", "Before"};
            if (LoadProfile(dir.paths(), p).ok) return "the profile was read";
            if (p.playerName != "Typed") return "the typed names were changed";
            const FileResult saved = SaveProfile(dir.paths(), {"Other", "Names"});
            if (saved.ok) return "the profile was replaced";
            if (saved.message.find("not replaced") == std::string::npos) return "said: " + saved.message;
            return {};
        });
        EXPECT_EQ(failure, "");
    }
    // Read after the block, once the lock's destructor has made the file readable again.
    EXPECT_EQ(FileBytes(ProfileFile(dir.paths())), kept);
}

}  // namespace
}  // namespace dm
