#pragma once
// Stand-ins for what the web viewer's windows and its start-up class ask of the outside.
#include <memory>
#include <string>

#include "WebMainWindow.h"
#include "core/ConnectionState.h"

namespace lumetra::test {

// The main window's side as the settings dialog sees it.
class RecordingViewer : public WebViewerActions {
public:
    void LMDButton2Click() override { ++refreshes; }
    void setChartShowInactive(bool show) override { chartShowsInactive = show; }
    void setDateText(const std::string&) override {}
    int refreshes = 0;
    bool chartShowsInactive = true;
};

// The connection the test sets, read at each query; connected over LAN unless set otherwise.
class FakeProbe : public ConnectionProbe {
public:
    explicit FakeProbe(const ConnectionState* state = nullptr) : state_(state) {}
    ConnectionState query(const std::string&) const override {
        return state_ ? *state_ : ConnectionState{true, ConnectionFlag::Lan};
    }

private:
    const ConnectionState* state_;
};

}  // namespace lumetra::test
