#pragma once

// Keeps the device's screen from dimming while a page is being read.
class KeepAwake
{
public:
    virtual ~KeepAwake() = default;
    virtual void setAwake(bool awake) = 0;
    virtual bool isAwake() const = 0;
};

// Asks the desktop's screen saver (freedesktop D-Bus interface) to hold off; where no
// screen saver answers, it only remembers the wish.
class DeviceKeepAwake : public KeepAwake
{
public:
    ~DeviceKeepAwake() override;
    void setAwake(bool awake) override;
    bool isAwake() const override { return m_awake; }

private:
    bool m_awake = false;
    unsigned m_cookie = 0;
    bool m_inhibited = false;
};
