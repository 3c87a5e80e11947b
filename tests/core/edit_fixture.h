#pragma once
// A 16-output model on new firmware with default settings, and scripted answers to the
// questions the editing rules ask.

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "core/edit/couplings.h"
#include "core/edit/user_questions.h"
#include "core/model/device_model.h"
#include "core/model/dsp_params.h"

namespace korvel::test {

// Answers yes/no questions from a queue; a question without a queued answer fails the test.
class ScriptedQuestions : public UserQuestions {
  public:
    std::deque<bool> answers;
    std::vector<std::string> asked;  // "textId|first|second"
    std::vector<std::string> told;   // text ids

    bool AskYesNo(std::string_view textId, const std::string& first,
                  const std::string& second) override {
        asked.push_back(std::string(textId) + "|" + first + "|" + second);
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question " << asked.back();
            return false;
        }
        const bool answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void Tell(std::string_view textId) override { told.emplace_back(textId); }
};

class EditTest : public ::testing::Test {
  protected:
    EditTest() {
        ResetToDefaults(p);
        p.modelIndex = 10;
        p.firmwareDate = FirstDate(Feature::FullOutputs);
        p.maxDelay = MaxDelay(p.modelIndex, p.firmwareDate);
    }

    // Outputs given 1-based, as a user counts them.
    static OutputSet Outputs(std::initializer_list<int> numbers) {
        OutputSet set = 0;
        for (int n : numbers)
            set |= OutputBit(n - 1);
        return set;
    }
    OutputChannel& Out(int number) { return p.outputs[number - 1]; }

    DspParams p;
    ScriptedQuestions ask;
};

}  // namespace korvel::test
