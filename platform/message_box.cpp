/*
 * Every message goes to standard error first. A dialog follows only when IsInteractiveRun allows
 * it, and that is checked afresh on each call. When no dialog is shown, or SDL fails to show one,
 * the yes/no question answers Yes.
 */
#include "platform/message_box.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Information, and any value outside the switch, falls through to the information flag.
Uint32 DialogFlags(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::Error: return SDL_MESSAGEBOX_ERROR;
    case MessageIcon::Warning: return SDL_MESSAGEBOX_WARNING;
    case MessageIcon::Information: break;
  }
  return SDL_MESSAGEBOX_INFORMATION;
}

void WriteToStandardError(const std::string& text, const std::string& caption) {
  std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
  std::fflush(stderr);
}

}  // namespace

bool IsInteractiveRun() {
  const char* batch = std::getenv("TALVORA_BATCH");
  // Only the exact value "1" means batch; "0", "yes" or an empty value leave the choice to the
  // display variables.
  if (batch && std::strcmp(batch, "1") == 0) return false;
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (display && *display) || (wayland && *wayland);
}

void ShowMessage(const std::string& text, const std::string& caption, MessageIcon icon) {
  WriteToStandardError(text, caption);
  if (IsInteractiveRun()) SDL_ShowSimpleMessageBox(DialogFlags(icon), caption.c_str(), text.c_str(), nullptr);
}

bool AskYesNo(const std::string& text, const std::string& caption, MessageIcon icon) {
  WriteToStandardError(text, caption);
  if (!IsInteractiveRun()) return true;
  const SDL_MessageBoxButtonData buttons[] = {
      {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, "Yes"},
      {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, "No"},
  };
  SDL_MessageBoxData data{DialogFlags(icon), nullptr, caption.c_str(), text.c_str(), 2, buttons, nullptr};
  int pressed = 1;
  // A dialog that fails to appear counts as Yes, the same answer a non-interactive run gets.
  if (SDL_ShowMessageBox(&data, &pressed) != 0) return true;
  return pressed == 1;
}
