// A small UI Automation client, as Narrator and NVDA are one: it finds a
// top-level window by its caption and reads it through the COM client of
// UI Automation (CUIAutomation), as a screen reader on Windows does.
//
//   uia_walk.exe CAPTION                  the window's tree in the control
//                                         view, one element a line, indented
//                                         by depth: its control type and its
//                                         name in quotes (a name's line
//                                         breaks shown as \n)
//   uia_walk.exe CAPTION --invoke NAME    presses the first element of the
//                                         walk named NAME that offers the
//                                         Invoke pattern
//   uia_walk.exe CAPTION --offers         what the client offers beyond names
//                                         and control types, a line each: the
//                                         tree walker, the focused element,
//                                         the Invoke pattern of the window's
//                                         first button, the Value pattern and
//                                         value of its first entry box
//
// Exit status: 0 done; 1 no top-level window has that caption, or UI
// Automation could not be reached or walked; 2 wrong arguments; 3 no element
// of that name offers the Invoke pattern.
//
// MinGW-w64 10 (Debian 12) ships uiautomationclient.h with the library's
// constants alone, without its interfaces or their identifiers, so the few
// this client calls are declared below in the order of Windows' own
// UIAutomationClient.h, where each method's place in the table is what
// counts; a later method a client never calls is left out with those after
// it. They live in a namespace of their own, apart from the full
// declarations of newer MinGW-w64 headers (12, on Debian 13), which this
// file does not include.
#include <windows.h>
#include <oleauto.h>
#include <unknwn.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace uia {

// The identifiers of Windows' UIAutomationClient.h.
constexpr CLSID clsidCUIAutomation = {0xff48dba4, 0x60ef, 0x4201, {0xaa, 0x87, 0x54, 0x10, 0x3e, 0xef, 0x59, 0x4e}};
constexpr IID iidAutomation = {0x30cbe57d, 0xd9d0, 0x452a, {0xab, 0x13, 0x7a, 0xc5, 0xac, 0x48, 0x25, 0xee}};
constexpr IID iidInvokePattern = {0xfb377fbe, 0x8ea6, 0x46d5, {0x9c, 0x73, 0x64, 0x99, 0x64, 0x2d, 0x30, 0x59}};

constexpr int invokePatternId = 10000;
constexpr int valuePatternId = 10002;
constexpr int valueValuePropertyId = 30045;
constexpr int buttonControlTypeId = 50000;
constexpr int editControlTypeId = 50004;

struct Condition : IUnknown {};
struct CacheRequest : IUnknown {};
struct ElementArray;
struct TreeWalker;

struct Element : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE SetFocus() = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRuntimeId(SAFEARRAY **runtimeId) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirst(int scope, Condition *condition, Element **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAll(int scope, Condition *condition, ElementArray **found) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindFirstBuildCache(int, Condition *, CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE FindAllBuildCache(int, Condition *, CacheRequest *, ElementArray **) = 0;
    virtual HRESULT STDMETHODCALLTYPE BuildUpdatedCache(CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValue(int propertyId, VARIANT *value) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPropertyValueEx(int, BOOL, VARIANT *) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValue(int, VARIANT *) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPropertyValueEx(int, BOOL, VARIANT *) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPatternAs(int patternId, REFIID iid, void **pattern) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPatternAs(int, REFIID, void **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCurrentPattern(int patternId, IUnknown **pattern) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedPattern(int, IUnknown **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedParent(Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetCachedChildren(ElementArray **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentProcessId(int *) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentControlType(int *controlType) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentLocalizedControlType(BSTR *) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CurrentName(BSTR *name) = 0;
};

struct ElementArray : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE get_Length(int *length) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetElement(int index, Element **element) = 0;
};

struct TreeWalker : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetParentElement(Element *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFirstChildElement(Element *element, Element **first) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetLastChildElement(Element *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetNextSiblingElement(Element *element, Element **next) = 0;
};

struct Automation : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE CompareElements(Element *, Element *, BOOL *) = 0;
    virtual HRESULT STDMETHODCALLTYPE CompareRuntimeIds(SAFEARRAY *, SAFEARRAY *, BOOL *) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElement(Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandle(HWND window, Element **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPoint(POINT, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElement(Element **element) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetRootElementBuildCache(CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromHandleBuildCache(HWND, CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE ElementFromPointBuildCache(POINT, CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE GetFocusedElementBuildCache(CacheRequest *, Element **) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTreeWalker(Condition *, TreeWalker **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewWalker(TreeWalker **walker) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewWalker(TreeWalker **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewWalker(TreeWalker **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_RawViewCondition(Condition **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ControlViewCondition(Condition **) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ContentViewCondition(Condition **) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateCacheRequest(CacheRequest **) = 0;
    virtual HRESULT STDMETHODCALLTYPE CreateTrueCondition(Condition **condition) = 0;
};

struct InvokePattern : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Invoke() = 0;
};

} // namespace uia

namespace {

// Holds one reference to a COM object and lets it go at the end of its scope.
template <typename T>
class Ref {
public:
    Ref() = default;
    Ref(const Ref &) = delete;
    Ref &operator=(const Ref &) = delete;
    ~Ref() { reset(); }
    void reset()
    {
        if (m_object)
            m_object->Release();
        m_object = nullptr;
    }
    T **put()
    {
        reset();
        return &m_object;
    }
    // Takes over a reference the caller holds.
    void attach(T *object)
    {
        reset();
        m_object = object;
    }
    T *detach()
    {
        T *object = m_object;
        m_object = nullptr;
        return object;
    }
    T *get() const { return m_object; }
    T *operator->() const { return m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T *m_object = nullptr;
};

std::string utf8(const wchar_t *text, int length)
{
    if (length <= 0)
        return {};
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string bytes(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, length, bytes.data(), size, nullptr, nullptr);
    return bytes;
}

std::string utf8(BSTR text) { return text ? utf8(text, static_cast<int>(SysStringLen(text))) : std::string(); }

std::wstring wide(const char *text)
{
    const int size = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring chars(static_cast<size_t>(size > 0 ? size - 1 : 0), L'\0');
    if (size > 1)
        MultiByteToWideChar(CP_UTF8, 0, text, -1, chars.data(), size);
    return chars;
}

// A name on one line: its line breaks as \n.
std::string oneLine(const std::string &text)
{
    std::string line;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            line += "\\n";
        } else if (text[i] == '\n') {
            line += "\\n";
        } else {
            line += text[i];
        }
    }
    return line;
}

// The programmatic names of Windows' control types (UIA_ButtonControlTypeId
// is 50000, and so on in this order).
std::string controlTypeName(int id)
{
    static const char *const names[] = {
        "Button", "Calendar", "CheckBox", "ComboBox", "Edit", "Hyperlink", "Image", "ListItem", "List",
        "Menu", "MenuBar", "MenuItem", "ProgressBar", "RadioButton", "ScrollBar", "Slider", "Spinner",
        "StatusBar", "Tab", "TabItem", "Text", "ToolBar", "ToolTip", "Tree", "TreeItem", "Custom", "Group",
        "Thumb", "DataGrid", "DataItem", "Document", "SplitButton", "Window", "Pane", "Header", "HeaderItem",
        "Table", "TitleBar", "Separator", "SemanticZoom", "AppBar"};
    const int index = id - 50000;
    if (index >= 0 && index < static_cast<int>(sizeof names / sizeof names[0]))
        return names[index];
    return "ControlType" + std::to_string(id);
}

void say(const std::string &line)
{
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

std::string hresult(HRESULT result)
{
    char code[32];
    std::snprintf(code, sizeof code, "HRESULT 0x%08lx", static_cast<unsigned long>(result));
    return code;
}

int failed(const std::string &what, HRESULT result)
{
    std::fprintf(stderr, "uia_walk: %s (%s)\n", what.c_str(), hresult(result).c_str());
    return 1;
}

struct Visited {
    int depth;
    int controlType;
    std::string name;
};

// The client's view of one window: the elements of its control view, the
// view a screen reader reads, in the order its walk meets them. Each
// element's children are asked for with FindAll over the control view's
// condition: under Wine 10 a tree walker is made but cannot move
// (GetFirstChildElement is not implemented there); on Windows both give the
// same elements in the same order.
class Walk {
public:
    // Fails naming the step that failed.
    HRESULT start(HWND window, std::string &step)
    {
        step = "CoCreateInstance(CUIAutomation)";
        HRESULT result = CoCreateInstance(uia::clsidCUIAutomation, nullptr, CLSCTX_INPROC_SERVER, uia::iidAutomation,
                                          reinterpret_cast<void **>(m_automation.put()));
        if (FAILED(result))
            return result;
        step = "ElementFromHandle";
        result = m_automation->ElementFromHandle(window, m_root.put());
        if (FAILED(result) || !m_root)
            return FAILED(result) ? result : E_FAIL;
        step = "get_ControlViewCondition";
        result = m_automation->get_ControlViewCondition(m_controlView.put());
        return SUCCEEDED(result) && !m_controlView ? E_FAIL : result;
    }

    // Calls visit(element, seen) for the window and each element below it;
    // visit returns false to end the walk.
    template <typename Visit>
    HRESULT walk(Visit &&visit)
    {
        return visitFrom(m_root.get(), 0, visit);
    }

    uia::Automation *automation() const { return m_automation.get(); }
    uia::Element *root() const { return m_root.get(); }
    uia::Condition *controlView() const { return m_controlView.get(); }

private:
    template <typename Visit>
    HRESULT visitFrom(uia::Element *element, int depth, Visit &visit)
    {
        int controlType = 0;
        BSTR name = nullptr;
        element->get_CurrentControlType(&controlType);
        element->get_CurrentName(&name);
        const std::string text = utf8(name);
        SysFreeString(name);
        if (!visit(element, Visited{depth, controlType, text}))
            return S_FALSE;
        Ref<uia::ElementArray> children;
        HRESULT result = element->FindAll(treeScopeChildren, m_controlView.get(), children.put());
        if (FAILED(result) || !children)
            return FAILED(result) ? result : S_OK;
        int count = 0;
        children->get_Length(&count);
        for (int i = 0; i < count; ++i) {
            Ref<uia::Element> child;
            result = children->GetElement(i, child.put());
            if (FAILED(result))
                return result;
            if (child && visitFrom(child.get(), depth + 1, visit) == S_FALSE)
                return S_FALSE;
        }
        return S_OK;
    }

    static constexpr int treeScopeChildren = 2;
    Ref<uia::Automation> m_automation;
    Ref<uia::Element> m_root;
    Ref<uia::Condition> m_controlView;
};

int printTree(Walk &walk)
{
    const HRESULT result = walk.walk([](uia::Element *, const Visited &seen) {
        say(std::string(static_cast<size_t>(seen.depth) * 2, ' ') + controlTypeName(seen.controlType) + " \"" +
            oneLine(seen.name) + "\"");
        return true;
    });
    return FAILED(result) ? failed("the walk below the window failed", result) : 0;
}

int invoke(Walk &walk, const std::string &name)
{
    Ref<uia::InvokePattern> pattern;
    std::string refused;
    const HRESULT result = walk.walk([&](uia::Element *element, const Visited &seen) {
        if (seen.name != name)
            return true;
        Ref<IUnknown> offered;
        const HRESULT asked = element->GetCurrentPattern(uia::invokePatternId, offered.put());
        if (FAILED(asked))
            refused = hresult(asked);
        if (FAILED(asked) || !offered)
            return true;
        return FAILED(offered->QueryInterface(uia::iidInvokePattern, reinterpret_cast<void **>(pattern.put())));
    });
    if (FAILED(result))
        return failed("the walk below the window failed", result);
    if (!pattern) {
        std::fprintf(stderr, "uia_walk: no element named \"%s\" offers the Invoke pattern%s\n", name.c_str(),
                     refused.empty() ? "" : (" (GetCurrentPattern: " + refused + ")").c_str());
        return 3;
    }
    const HRESULT invoked = pattern->Invoke();
    if (FAILED(invoked))
        return failed("Invoke on \"" + name + "\" failed", invoked);
    say("invoked \"" + name + "\"");
    return 0;
}

// Whether a tree walker moves, the focused element, the first button's
// Invoke pattern, the first entry box's Value pattern and value.
int printOffers(Walk &walk)
{
    Ref<uia::TreeWalker> walker;
    HRESULT result = walk.automation()->CreateTreeWalker(walk.controlView(), walker.put());
    if (SUCCEEDED(result) && walker) {
        Ref<uia::Element> first;
        result = walker->GetFirstChildElement(walk.root(), first.put());
        say("tree walker over the control view: " +
            (SUCCEEDED(result) ? std::string("moves") : "made, but cannot move (" + hresult(result) + ")"));
    } else {
        say("tree walker over the control view: none (" + hresult(result) + ")");
    }

    Ref<uia::Element> focused;
    result = walk.automation()->GetFocusedElement(focused.put());
    if (SUCCEEDED(result) && focused) {
        int controlType = 0;
        BSTR name = nullptr;
        focused->get_CurrentControlType(&controlType);
        focused->get_CurrentName(&name);
        say("focused element: " + controlTypeName(controlType) + " \"" + oneLine(utf8(name)) + "\"");
        SysFreeString(name);
    } else {
        say("focused element: none (" + hresult(result) + ")");
    }

    Ref<uia::Element> button;
    std::string buttonName;
    Ref<uia::Element> entry;
    std::string entryName;
    walk.walk([&](uia::Element *element, const Visited &seen) {
        Ref<uia::Element> &first = seen.controlType == uia::buttonControlTypeId ? button : entry;
        if ((seen.controlType == uia::buttonControlTypeId || seen.controlType == uia::editControlTypeId) && !first) {
            element->AddRef();
            first.attach(element);
            (seen.controlType == uia::buttonControlTypeId ? buttonName : entryName) = seen.name;
        }
        return !button || !entry;
    });
    if (button) {
        Ref<IUnknown> invoke;
        result = button->GetCurrentPattern(uia::invokePatternId, invoke.put());
        say("Invoke pattern of Button \"" + buttonName + "\": " +
            (SUCCEEDED(result) && invoke ? std::string("offered") : "not offered (" + hresult(result) + ")"));
    }
    if (!entry) {
        say("Value pattern: no entry box in the window");
        return 0;
    }
    Ref<IUnknown> pattern;
    result = entry->GetCurrentPattern(uia::valuePatternId, pattern.put());
    say("Value pattern of Edit \"" + entryName + "\": " +
        (SUCCEEDED(result) && pattern ? std::string("offered") : "not offered (" + hresult(result) + ")"));
    VARIANT value;
    VariantInit(&value);
    result = entry->GetCurrentPropertyValue(uia::valueValuePropertyId, &value);
    if (SUCCEEDED(result) && value.vt == VT_BSTR)
        say("its value: \"" + oneLine(utf8(value.bstrVal)) + "\"");
    else
        say("its value: none (" + hresult(result) + ", variant type " + std::to_string(value.vt) + ")");
    VariantClear(&value);
    return 0;
}

int usage()
{
    std::fprintf(stderr, "usage: uia_walk.exe CAPTION [--invoke NAME | --offers]\n");
    return 2;
}

int run(const std::vector<std::string> &arguments)
{
    if (arguments.empty() || arguments.size() > 3)
        return usage();
    enum class Mode { Tree, Invoke, Offers } mode = Mode::Tree;
    if (arguments.size() == 3 && arguments[1] == "--invoke")
        mode = Mode::Invoke;
    else if (arguments.size() == 2 && arguments[1] == "--offers")
        mode = Mode::Offers;
    else if (arguments.size() != 1)
        return usage();

    const std::wstring caption = wide(arguments[0].c_str());
    HWND window = FindWindowW(nullptr, caption.c_str());
    if (!window) {
        std::fprintf(stderr, "uia_walk: no top-level window has the caption \"%s\"\n", arguments[0].c_str());
        return 1;
    }
    Walk walk;
    std::string step;
    const HRESULT result = walk.start(window, step);
    if (FAILED(result))
        return failed("UI Automation failed at " + step, result);
    switch (mode) {
    case Mode::Tree:
        return printTree(walk);
    case Mode::Invoke:
        return invoke(walk, arguments[2]);
    case Mode::Offers:
        return printOffers(walk);
    }
    return 2;
}

} // namespace

int main()
{
    // The arguments as Windows gives them, in UTF-16, whatever the code page.
    int count = 0;
    LPWSTR *wideArguments = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(utf8(wideArguments[i], static_cast<int>(std::wcslen(wideArguments[i]))));
    LocalFree(wideArguments);
    // Lines end as on the Linux side that reads them, without a carriage return.
    _setmode(_fileno(stdout), _O_BINARY);

    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED)))
        return failed("COM could not be started", E_FAIL);
    const int status = run(arguments);
    CoUninitialize();
    return status;
}
