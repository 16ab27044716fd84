#pragma once

// One wish to keep the device awake, held by whoever shows something to be read (the
// report viewer) and let go when it leaves. The device stays awake while any hold is
// held, and is let go with the last one; a hold that goes lets go by itself.
class KeepAwakeHold
{
public:
    KeepAwakeHold() = default;
    ~KeepAwakeHold();
    KeepAwakeHold(const KeepAwakeHold &) = delete;
    KeepAwakeHold &operator=(const KeepAwakeHold &) = delete;

    void hold();
    void release();
    bool held() const { return m_held; }

    // How many holds are held right now.
    static int count();

private:
    bool m_held = false;
};
