/*
 * Builds and runs one LV2 UI instance. create constructs it, and open then builds the panel over
 * the port parameters, picks the scale, makes the X11 holder window at the panel's size and embeds
 * the panel in it; any failure there makes create return null. Afterwards the host's calls land
 * here: port events go to PortParameters, idle and show/hide drive the holder, setOptions rescales
 * the panel, and size changes go to the holder and, through tellHostSize, to the host.
 */
#include "lv2ui/oscinda_lv2_ui.h"

#include <new>

#include "editor/oscinda_editor.h"
#include "gui/cframe.h"
#include "lv2ui/scale_option.h"
#include "lv2ui/ui_log.h"

namespace {

PortParameters::HostPorts hostPortsOf(const HostFeatures& host, LV2UI_Write_Function write,
                                      LV2UI_Controller controller) {
    PortParameters::HostPorts ports;
    ports.write = write;
    ports.controller = controller;
    ports.touch = host.touch;
    return ports;
}

}  // namespace

std::unique_ptr<OscindaLv2Ui> OscindaLv2Ui::create(const HostFeatures& host, LV2UI_Write_Function write,
                                                   LV2UI_Controller controller) {
    // new rather than make_unique, because the constructor is private.
    std::unique_ptr<OscindaLv2Ui> ui(new OscindaLv2Ui(host, write, controller));
    // A UI that failed to open is destroyed by the unique_ptr here; the destructor copes with a
    // null editor or holder.
    if (!ui->open()) return nullptr;
    return ui;
}

OscindaLv2Ui::OscindaLv2Ui(const HostFeatures& features, LV2UI_Write_Function write, LV2UI_Controller controller)
    : host(features), parameters(hostPortsOf(features, write, controller)) {}

OscindaLv2Ui::~OscindaLv2Ui() {
    // The panel's window first, while the window holding it is still there;
    // the holder last.
    parameters.showOn(nullptr);
    if (editor) editor->close();
}

bool OscindaLv2Ui::open() {
    // The panel reaches back only through PanelEditor::Host, a private base, so the conversion can
    // only be made inside the class.
    PanelEditor::Host& window = *this;
    editor = std::make_unique<OscindaEditor>(parameters, &window);
    // Without its artwork (no memory to decode it) the window would be empty.
    if (!editor->hasArtwork()) return false;
    // Port events reach the panel only from here on; before this, PortParameters drops its
    // notices.
    parameters.showOn(editor.get());

    float factor = 0.0f;
    // factor is passed on only when scaleFactorIn found one; otherwise the panel keeps its own
    // scale path.
    if (scaleFactorIn(host.options, host.map, factor)) {
        editor->setHostScale(factor);
        uiLog("scale %g from the host's ui:scaleFactor", static_cast<double>(factor));
    } else {
        uiLog("no ui:scaleFactor from the host: the display's scale");
    }
    const PanelEditor::Size size = editor->sizeInEffect();
    // The holder starts at the size the panel takes with the host's scale already applied.
    holder = X11HolderWindow::create(host.parent, size.width, size.height, "Oscinda");
    if (!holder) {
        uiLog("no window: the display cannot be opened or the parent is no window");
        return false;
    }
    // The panel in the holder; it asks for another size itself
    // (panelSizeRequested) when the display's scale differs in that window.
    editor->open(holder->nativeHandle());
    CFrame* frame = editor->getFrame();
    if (frame == nullptr || frame->getPlatformWindow().nativeHandle() == nullptr) {
        uiLog("the panel's window could not be made");
        return false;
    }
    const PixelBuffer& pixels = frame->getPixels();
    // The host is told the frame's pixel size, which reflects the scale the panel settled on in
    // that window.
    tellHostSize(pixels.width(), pixels.height());
    uiLog("panel %d x %d at scale %g in %s", pixels.width(), pixels.height(), frame->getScale().factor(),
          holder->isTopLevel() ? "a window of its own" : "the host's window");
    return true;
}

CFrame* OscindaLv2Ui::frame() const { return editor ? editor->getFrame() : nullptr; }

void OscindaLv2Ui::panelSizeRequested(int width, int height) {
    if (holder) holder->resize(width, height);
    tellHostSize(width, height);
}

void OscindaLv2Ui::tellHostSize(int width, int height) {
    // Repeats are dropped: for example, panelSizeRequested(800, 600) twice calls ui_resize once.
    // The first call goes out because the told size starts at 0 x 0.
    if (width == toldWidth && height == toldHeight) return;
    toldWidth = width;
    toldHeight = height;
    if (host.resize != nullptr) host.resize->ui_resize(host.resize->handle, width, height);
}

void OscindaLv2Ui::portEvent(std::uint32_t port, std::uint32_t bufferSize, std::uint32_t format, const void* buffer) {
    parameters.portEvent(port, bufferSize, format, buffer);
}

int OscindaLv2Ui::idle() {
    // A close request is latched in closedByUser, so later idles keep returning 1 until show
    // clears it.
    if (holder->takeCloseRequest()) closedByUser = true;
    editor->idle();
    return closedByUser || !holder->isAlive() ? 1 : 0;
}

int OscindaLv2Ui::show() {
    // A window the host destroyed cannot be shown again, so 1 reports the failure.
    if (!holder->isAlive()) return 1;
    closedByUser = false;
    holder->show();
    return 0;
}

int OscindaLv2Ui::hide() {
    holder->hide();
    return 0;
}

bool OscindaLv2Ui::setOptions(const LV2_Options_Option* options) {
    float factor = 0.0f;
    // Without a scale in the options, the panel is left alone, and the entry answers the host with
    // a bad-key error.
    if (!scaleFactorIn(options, host.map, factor)) return false;
    uiLog("scale %g from the options interface", static_cast<double>(factor));
    editor->setHostScale(factor);
    return true;
}
