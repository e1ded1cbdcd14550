#pragma once

#include "platform/engine/Sprite.h"

// A table button's picture: a coloured plate with the button's caption centred on it (child
// tag 0). The plate comes from the class; the pressed classes are drawn at 90 %. The base has
// no plate, so its create fails.
//
// Main thread only.
class CMyBtnSprite : public engine::Sprite {
public:
    static constexpr int kCaptionTag = 0;

    static CMyBtnSprite* create(const char* caption);
    using engine::Sprite::init;
    // The plate, then the caption; false when the class has no plate or it is missing.
    virtual bool init(const char* caption);
    virtual const char* getButtonBgSprite() const { return ""; }

protected:
    template <class T>
    static T* createButton(const char* caption) {
        T* button = new T();
        return engine::finishCreate(button, button->init(caption));
    }
};

class CMyBlueNormalBtnSprite : public CMyBtnSprite {
public:
    static CMyBlueNormalBtnSprite* create(const char* caption) {
        return createButton<CMyBlueNormalBtnSprite>(caption);
    }
    const char* getButtonBgSprite() const override { return "btn_blue.png"; }
};

class CMyBluePressBtnSprite : public CMyBtnSprite {
public:
    static CMyBluePressBtnSprite* create(const char* caption) {
        return createButton<CMyBluePressBtnSprite>(caption);
    }
    bool init(const char* caption) override;
    const char* getButtonBgSprite() const override { return "btn_blue_light.png"; }
};

class CMyGreenNormalBtnSprite : public CMyBtnSprite {
public:
    static CMyGreenNormalBtnSprite* create(const char* caption) {
        return createButton<CMyGreenNormalBtnSprite>(caption);
    }
    const char* getButtonBgSprite() const override { return "btn_green.png"; }
};

class CMyGreenPressBtnSprite : public CMyBtnSprite {
public:
    static CMyGreenPressBtnSprite* create(const char* caption) {
        return createButton<CMyGreenPressBtnSprite>(caption);
    }
    bool init(const char* caption) override;
    const char* getButtonBgSprite() const override { return "btn_green_light.png"; }
};

// The grey (or lighter) copy of a button picture.
class CHelpClass {
public:
    virtual ~CHelpClass() = default;

    // A new sprite of the sprite's pixels, grey (light false) or lighter (light true); the
    // image is also cached under name + "_dis" the first time that key is free.
    engine::Sprite* graylightWithSprite(engine::Sprite* sprite, bool light, const char* name);
};
