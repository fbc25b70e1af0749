// The editor's text entry: a native edit window over the control, whose own procedure is wrapped
// by EditWindowProc. The wrapper only records what the user asked for (commit, cancel) in the
// entry state; the editor window's next timer tick applies or discards the text under the
// instance mutex, and DiscardTextEntry ends the entry.
#include "IControl.h"
#include "IGraphicsWin.h"
#include "IParam.h"

namespace {

// Edit-window style: child, visible, multi-line (so Return reaches the window) and scrolling
// sideways; the text's alignment is added.
constexpr DWORD kEditStyle = 0x50000084;

DWORD AlignmentStyle(int align) {
  switch (align) {
    case IText::kAlignNear:
      return ES_LEFT;
    case IText::kAlignFar:
      return ES_RIGHT;
    default:
      return ES_CENTER;
  }
}

bool IsNumberChar(WPARAM c) { return c == '+' || c == '-' || (c >= '0' && c <= '9'); }

// Whether an entry for param lets the character c through. The line breaks Return makes are
// never text: the key itself commits the entry, and the edit window is multi-line only so that
// the key reaches it.
bool AcceptsChar(const IParam* param, WPARAM c) {
  if (c == '\r' || c == '\n') return false;
  if (!param || c == VK_BACK) return true;
  switch (param->GetValueKind()) {
    case IParam::kTypeBool:
    case IParam::kTypeInt:
    case IParam::kTypeEnum:
      return IsNumberChar(c);
    case IParam::kTypeDouble:
      return IsNumberChar(c) || c == '.';
    default:
      return true;
  }
}

bool IsReturnKeyDown(LPARAM lParam) {
  const MSG* message = reinterpret_cast<const MSG*>(lParam);
  return message && message->message == WM_KEYDOWN && message->wParam == VK_RETURN;
}

}  // namespace

void IGraphicsWin::CreateTextEntry(IControl* control, IText* text, IRECT* area, const char* str,
                                   IParam* param) {
  if (!control || EditWindow || !PlugWindow || !text || !area) return;
  EditWindow = CreateWindowExA(0, "EDIT", str ? str : "", kEditStyle | AlignmentStyle(text->Align),
                               area->Left, area->Top, area->W() + 1, area->H() + 1, PlugWindow,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(kEditControlId)),
                               ModuleHandle, nullptr);
  if (!EditWindow) return;
  EditFont = CreateFontA(text->Size, 0, 0, 0, text->Style == IText::kStyleBold ? FW_BOLD : 0,
                         text->Style == IText::kStyleItalic, 0, 0, 0, 0, 0, 0, 0, text->Font);
  SendMessageA(EditWindow, WM_SETFONT, reinterpret_cast<WPARAM>(EditFont), 0);
  SendMessageA(EditWindow, EM_LIMITTEXT, static_cast<WPARAM>(control->GetTextEntryLength()), 0);
  SendMessageA(EditWindow, EM_SETSEL, 0, -1);
  SetFocus(EditWindow);
  EditDefaultProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(
      EditWindow, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&IGraphicsWin::EditWindowProc)));
  EditParam = param;
  EditControl = control;
}

LRESULT CALLBACK IGraphicsWin::EditWindowProc(HWND window, UINT message, WPARAM wParam,
                                              LPARAM lParam) {
  auto* editor =
      reinterpret_cast<IGraphicsWin*>(GetWindowLongPtrA(GetParent(window), GWLP_USERDATA));
  if (!editor || editor->EditWindow != window || !editor->EditDefaultProc) {
    return DefWindowProcA(window, message, wParam, lParam);
  }
  const WNDPROC own = editor->EditDefaultProc;
  editor->ClearTooltip();
  switch (message) {
    case WM_SETFOCUS:
      editor->EntryState = kEntryEditing;
      break;
    case WM_KILLFOCUS:
      editor->EntryState = kEntryCommit;
      break;
    case WM_GETDLGCODE: {
      LRESULT code = CallWindowProcA(own, window, message, wParam, lParam);
      if (!editor->EditParam && IsReturnKeyDown(lParam)) code |= DLGC_WANTALLKEYS;
      return code;
    }
    case WM_KEYDOWN:
      if (wParam == VK_RETURN) {
        editor->EntryState = kEntryCommit;
        return 0;
      }
      if (wParam == VK_ESCAPE) {
        editor->EntryState = kEntryCancel;
        return 0;
      }
      break;
    case WM_CHAR:
      if (!AcceptsChar(editor->EditParam, wParam)) return 0;
      break;
    case WM_COMMAND:
      if (HIWORD(wParam) == 1) {
        editor->EntryState = kEntryCommit;
        return 0;
      }
      break;
    default:
      break;
  }
  return CallWindowProcA(own, window, message, wParam, lParam);
}
