/*
 * Checks where a message goes: to stderr as "title: text" without a presenter, or if the presenter
 * returns false.
 */
#include "platform/MessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageBox, HeadlessGoesToStderrAndPresenterTakesOver)
{
    platform::SetMessageBoxPresenter(nullptr, nullptr);
    testing::internal::CaptureStderr();
    platform::ShowMessageBox("Bad Zip file", "Art.zip is damaged");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Bad Zip file: Art.zip is damaged\n");

    struct Shown {
        std::string text;
        bool accept = true;
    } shown;
    // The presenter holds a pointer to the local shown, so it is removed at the end of the test.
    platform::SetMessageBoxPresenter(
        [](const char* title, const char* text, void* context) {
            Shown& s = *static_cast<Shown*>(context);
            s.text += std::string(title) + "|" + text + ";";
            return s.accept;
        },
        &shown);
    testing::internal::CaptureStderr();
    platform::ShowMessageBox("Title", "Body");
    shown.accept = false;  // a window that cannot show it falls back to stderr
    // The null text reaches the presenter as an empty string; appending a null pointer to a
    // std::string would be undefined.
    platform::ShowMessageBox("Again", nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Again: \n");
    EXPECT_EQ(shown.text, "Title|Body;Again|;");
    platform::SetMessageBoxPresenter(nullptr, nullptr);
}

}  // namespace
