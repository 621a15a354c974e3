/*
 * Checks that a score submission consists of a single line of body text plus the score table files
 * of the whole scenario catalogue. The second test starts a world to get that catalogue, leaves
 * one played table on disk, and then compares the composed mail and the files behind it.
 */
#include "persistence/score_mail.h"

#include <gtest/gtest.h>

#include "data/world.h"
#include "missions/scenarios.h"
#include "persistence/score_table.h"
#include "persistence_fixture.h"

namespace dm {
namespace {

using testing::FileBytes;
using testing::TempFolder;
using testing::WriteBytes;

TEST(ScoreMail, BodyIsOneLineWithEmptyFieldsRunningOn) {
    EXPECT_EQ(ScoreMailBody({"", "", "", "", ""}),
              " ALL Score Tables included:NICK NAME: EMAIL: c1: c2: c3:");
    EXPECT_EQ(ScoreMailBody({"ana", "ana@example.org", "hard", "", "more please"}),
              " ALL Score Tables included:NICK NAME:ana EMAIL:ana@example.org c1:hard c2: c3:more please");
}

TEST(ScoreMail, CarriesEveryScenarioTableInCatalogueOrderCreatingMissingOnes) {
    auto w = std::make_unique<World>();
    w->clock = Clock::Deterministic(3000);
    // The hook goes in before StartupWorld, after which the test relies on w->Scenarios holding
    // the catalogue.
    w->hooks.buildScenarioCatalogue = BuildScenarioCatalogue;
    StartupWorld(*w);

    TempFolder dir;
    TScoreTable played;
    played[0].score = 777;
    // Only table 102 exists beforehand, so the other attachments have to be created while the mail
    // is composed.
    WriteBytes(ScoreTableFile(dir.paths(), 102), EncodeScoreTable(played));

    const ScoreMailResult r =
        ComposeScoreMail(*w, dir.paths(), "scores@example.org", {"nick", "", "", "", ""});
    EXPECT_EQ(r.problem, "");
    EXPECT_EQ(r.mail.to, "scores@example.org");
    EXPECT_EQ(r.mail.subject, "DRVD Score Submission");
    EXPECT_EQ(r.mail.body, " ALL Score Tables included:NICK NAME:nick EMAIL: c1: c2: c3:");

    std::vector<std::string> expected;
    for (int s = 1; s <= kScenarioRecords; ++s) {
        const TScenario& sc = w->Scenarios[static_cast<std::size_t>(s)];
        // A record with number 0 is an empty slot and adds no attachment.
        if (sc.number != 0)
            expected.push_back(dir.path() + "/BIN/BAZ/SK" + std::to_string(sc.scoreTable) + ".OBJ");
    }
    // Stops here on an empty list, since front() below would then be undefined.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected.front(), dir.path() + "/BIN/BAZ/SK101.OBJ");
    EXPECT_EQ(r.mail.attachments, expected);
    // The table that existed is sent as it was; the others were created blank.
    EXPECT_EQ(FileBytes(expected[1]), EncodeScoreTable(played));
    EXPECT_EQ(FileBytes(expected[0]), Bytes(kScoreTableSize, 0));
}

}  // namespace
}  // namespace dm
