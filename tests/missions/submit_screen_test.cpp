// The score submission: what the message carries, which tables go, and what the player is told
// when the mail client cannot be reached.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "../shell/shell_fixture.h"
#include "missions/score_screen.h"
#include "missions/submit_screen.h"
#include "persistence/score_mail.h"
#include "persistence/score_table.h"
#include "persistence/settings.h"

namespace dm::testing {
namespace {

class SubmitScreen : public ShellScreens {
protected:
    void SetUp() override {
        ShellScreens::SetUp();
        form = std::make_unique<ScoreSubmitScreen>(*world);
        form->sendMail = [this](const MailMessage& m) {
            sent.push_back(m);
            return reply;
        };
        form->Show();
    }
    void TearDown() override {
        form.reset();
        ShellScreens::TearDown();
    }
    // Clicks SEND and answers the message boxes that come up; returns how many did.
    int Send() {
        int boxes = 0;
        Timer answer;
        answer.Interval = 10;
        answer.OnTimer = [&] {
            Form* top = App().ActiveForm();
            if (top != nullptr && top->Name == "MessageBox" && top != last) {
                ++boxes;
                App().SaveScreen(OutputPath("submit_message.png"));
                last = top;
                App().PostKey(Key::Enter);
            }
        };
        answer.SetEnabled(true);
        form->OnSendClick();
        answer.SetEnabled(false);
        last = nullptr;
        return boxes;
    }
    std::unique_ptr<ScoreSubmitScreen> form;
    std::vector<MailMessage> sent;
    SpawnResult reply{true, 0, ""};
    Form* last = nullptr;
};

TEST_F(SubmitScreen, TheMessageCarriesTheFieldsAndEveryTable) {
    form->nameEdit.Text = "Ace";
    form->comment1Edit.Text = "good game";
    form->comment3Edit.Text = "x";
    form->Repaint();
    form->SaveToFile(OutputPath("submit_screen.png"));
    Canvas c(800, 600);
    c.Draw(0, 0, form->Snapshot());
    EXPECT_TRUE(NotBlank(c));
    EXPECT_GT(PixelsWhere(c, Bounds(450, 8, 340, 30), Yellowish), 100);  // "SCORE SUBMISSION"

    // The address of the settings, read when SEND is clicked; a bad line later on is named and
    // passed over.
    Settings settings;
    settings.scoreAddress = "club@scores.example.org";
    ASSERT_TRUE(WriteSettings(App().Paths().SettingsFile(), settings));
    std::ofstream(App().Paths().SettingsFile(), std::ios::app) << "score_address=a@b.org,c@d.org\n";
    EXPECT_EQ(Send(), 1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].subject, "DRVD Score Submission");
    // An empty e-mail runs straight into the next part.
    EXPECT_EQ(sent[0].body, " ALL Score Tables included:NICK NAME:Ace EMAIL: c1:good game c2: c3:x");
    EXPECT_EQ(sent[0].to, "club@scores.example.org");
    EXPECT_EQ(sent[0].attachments.size(), ListedScenarios(*world).size());
    for (const std::string& path : sent[0].attachments) EXPECT_TRUE(std::filesystem::exists(path)) << path;
}

TEST_F(SubmitScreen, OneTableGoesAloneOnlyWhenOneIsChosen) {
    form->allTablesCheck.Checked = false;
    form->oneTableCheck.Checked = true;
    EXPECT_EQ(Send(), 1);  // no table chosen yet
    EXPECT_TRUE(sent.empty());

    const int second = ListedScenarios(*world)[1];
    form->tableList.ItemIndex = 2;
    EXPECT_EQ(Send(), 0);
    ASSERT_EQ(sent.size(), 1u);
    ASSERT_EQ(sent[0].attachments.size(), 1u);
    EXPECT_EQ(sent[0].attachments[0], ScoreTableFile(App().Paths(), world->Scenarios[second].scoreTable));

    form->oneTableCheck.Checked = false;
    EXPECT_EQ(Send(), 1);  // nothing to send at all
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(SubmitScreen, OnlyAnUnreachableMailClientIsReported) {
    struct Case {
        SpawnResult reply;
        int boxes;
    };
    const Case cases[] = {
        {{false, -1, "xdg-email is missing"}, 1},
        {{true, 3, ""}, 1},  // no mail client set up
        {{true, 1, ""}, 0},  // the client refused or was cancelled: passed over
        {{true, 0, ""}, 0},
    };
    for (const Case& k : cases) {
        reply = k.reply;
        EXPECT_EQ(Send(), k.boxes) << k.reply.exitStatus;
    }
    EXPECT_EQ(sent.size(), std::size(cases));
    EXPECT_TRUE(form->Visible());  // the screen stays open
}

TEST_F(SubmitScreen, ClearEmptiesTheFieldsAndChecksBoth) {
    for (Edit* e :
         {&form->nameEdit, &form->mailEdit, &form->comment1Edit, &form->comment2Edit, &form->comment3Edit})
        e->Text = "text";
    form->allTablesCheck.Checked = false;
    form->OnClearClick();
    for (Edit* e :
         {&form->nameEdit, &form->mailEdit, &form->comment1Edit, &form->comment2Edit, &form->comment3Edit})
        EXPECT_EQ(e->Text, "");
    EXPECT_TRUE(form->allTablesCheck.Checked);
    EXPECT_TRUE(form->oneTableCheck.Checked);
}

}  // namespace
}  // namespace dm::testing
