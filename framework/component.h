#pragma once
// Base of the non-visual components and of the windows. A component knows its owner
// (it does not own its children: owners hold their components as members). Stored
// settings are applied between BeginLoading and EndLoading; EndLoading runs Loaded(),
// where a component finishes what depends on all of its settings.
#include "framework/object.h"

namespace framework {

class TComponent : public TObject {
public:
    explicit TComponent(TComponent* owner) : owner_(owner) {}
    TComponent(const TComponent&) = delete;
    TComponent& operator=(const TComponent&) = delete;

    TComponent* Owner() const { return owner_; }
    bool Loading() const { return loading_; }
    void BeginLoading() { loading_ = true; }
    void EndLoading() {
        loading_ = false;
        Loaded();
    }
    // The window handle (HWND) when this component is a form; none otherwise.
    virtual void* FormWindowHandle() const { return nullptr; }

protected:
    virtual void Loaded() {}

private:
    TComponent* owner_;
    bool loading_ = false;
};

}  // namespace framework
