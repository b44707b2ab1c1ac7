#pragma once
#include <string>

enum class MessageIcon { Error, Warning, Information };

// Every message the program shows goes through here. It always writes "caption: text" to standard error;
// in an interactive run it also shows a dialog. A run is non-interactive with TALVORA_BATCH=1 or without a
// display, and then nothing ever waits for a click.
void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon);

// A yes/no question; a non-interactive run takes the first answer, Yes.
bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon);

bool IsInteractiveRun();
