#pragma once
// The questions and messages an editing rule may put to the user. The window answers them with
// its message window (title "idsPrompt"); tests answer them from a script.

#include <string>
#include <string_view>

namespace korvel {

// Text ids of the language files.
inline constexpr std::string_view kTextPrompt = "idsPrompt";
// "Are you sure to copy %s setting of EQ and Filter to %s？": selected output, linked output.
inline constexpr std::string_view kTextMsgLink = "idsMsgLink";
// "Are you sure you want to set %s and %s to bridge mode?": the two outputs of the pair.
inline constexpr std::string_view kTextMsgBridge = "idsMsgBridge";
// The tweeter guard refused a link.
inline constexpr std::string_view kTextLinkFail = "idsLinkFail";

class UserQuestions {
  public:
    virtual ~UserQuestions() = default;
    // Asks the yes/no question textId, its two %s filled in order with the two names (output
    // display names, single-byte text as ChannelDisplayName gives them). True when confirmed.
    virtual bool AskYesNo(std::string_view textId, const std::string& first,
                          const std::string& second) = 0;
    // Shows the message textId with an OK button.
    virtual void Tell(std::string_view textId) = 0;
};

}  // namespace korvel
