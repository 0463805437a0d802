#pragma once

// A manager's own set-up, run once by WSingletonCreator right after it has made the component.
// Components found already in the scene never get it.
class VOXA_ISingleton {
public:
    virtual ~VOXA_ISingleton() = default;
    virtual void OnSingletonInit() = 0;
};
