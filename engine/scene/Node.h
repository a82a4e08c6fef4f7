// The scene-graph node: transform, visibility, opacity, ordering, children,
// actions and scheduled calls.
//
// A node's transform maps its content (origin bottom left, size contentSize)
// into its parent: scaled about its anchor, rotated clockwise, placed at its
// position. Children draw by local z-order, then insertion order; a node's
// global z-order, where non-zero, sorts it among the whole scene above that.
// Depends on base/, render/ (draw) and the scene runtime (scene/Runtime.h),
// which runs its actions and scheduled calls.
#pragma once

#include "engine/base/Ref.h"
#include "engine/base/Types.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;
class Node;

// What a visit collects: every node that draws, in tree order, then drawn
// sorted by global z-order (stable, so tree order holds among equals).
// Nested begin/flush pairs let grid nodes and transitions draw a subtree
// into a render target.
class DrawQueue {
public:
    static void begin();
    static void add(Node* node, const Affine& toWorld, float opacity);
    static void flush(Renderer& r); // draws and ends the innermost begin()
    static bool active();
};

class Node : public Ref {
public:
    static Node* create();
    ~Node() override;

    // --- hierarchy ---------------------------------------------------------
    virtual void addChild(Node* child); // at the child's current local z-order
    virtual void addChild(Node* child, int localZOrder);
    void removeChild(Node* child); // stops the child's actions and calls
    void removeFromParent();
    void removeAllChildren();
    const std::vector<Node*>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }

    // --- transform ---------------------------------------------------------
    void setPosition(const Vec2& p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }

    void setAnchorPoint(const Vec2& a) { anchor_ = a; }
    const Vec2& getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(const Size& s) { contentSize_ = s; }
    const Size& getContentSize() const { return contentSize_; }

    void setScale(float s) { scaleX_ = scaleY_ = s; }
    void setScale(float sx, float sy)
    {
        scaleX_ = sx;
        scaleY_ = sy;
    }
    void setScaleX(float sx) { scaleX_ = sx; }
    void setScaleY(float sy) { scaleY_ = sy; }
    float getScale() const { return scaleX_; } // the x factor, as engines usually report it
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    void setRotation(float degrees) { rotation_ = degrees; } // clockwise
    float getRotation() const { return rotation_; }
    // Rotation about the screen's axes in 3D; x and y turns are drawn as a
    // squash by the cosine of the angle (no perspective).
    void setRotation3D(const Vec3& r)
    {
        rotation3D_ = r;
        rotation_ = r.z;
    }
    Vec3 getRotation3D() const { return Vec3(rotation3D_.x, rotation3D_.y, rotation_); }

    void setFlippedX(bool f) { flipX_ = f; }
    void setFlippedY(bool f) { flipY_ = f; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // --- appearance --------------------------------------------------------
    void setVisible(bool v) { visible_ = v; }
    bool isVisible() const { return visible_; }
    void setOpacity(int o); // clamped to 0..255
    uint8_t getOpacity() const { return opacity_; }
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; } // children fade with this node
    bool isCascadeOpacityEnabled() const { return cascadeOpacity_; }
    void setColor(const Color3B& c) { color_ = c; }
    const Color3B& getColor() const { return color_; }

    // --- ordering ----------------------------------------------------------
    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZ_; }
    void setGlobalZOrder(float z) { globalZ_ = z; }
    float getGlobalZOrder() const { return globalZ_; }

    void setTag(int t) { tag_ = t; }
    int getTag() const { return tag_; }
    void setName(const std::string& n) { name_ = n; }
    const std::string& getName() const { return name_; }

    // --- geometry ----------------------------------------------------------
    Affine getNodeToParentTransform() const;
    Affine getNodeToWorldTransform() const; // world = the scene's coordinates
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Axis-aligned box of the content after scale and rotation, in the parent's
    // coordinates. Scale 0 on either axis gives an empty box.
    Rect getBoundingBox() const;

    // --- actions -----------------------------------------------------------
    Action* runAction(Action* action); // returns the action; null is ignored
    void stopAllActions();
    void stopAction(Action* action);
    size_t getNumberOfRunningActions() const;

    // --- scheduled calls ---------------------------------------------------
    // Calls are keyed by name (the member's name, by convention). Scheduling a
    // repeating call that already repeats only sets its interval; scheduling a
    // once-call that is already pending keeps its pending time.
    void schedule(const std::string& key, std::function<void(float)> fn, float interval);
    void scheduleOnce(const std::string& key, std::function<void(float)> fn, float delay);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    void scheduleUpdate(); // update(dt) every frame while running
    void unscheduleUpdate();
    virtual void update(float dt) { (void)dt; }

    // --- life on the stage -------------------------------------------------
    virtual void onEnter(); // now part of the running scene
    virtual void onExit();  // left the running scene: actions and calls end
    bool isRunning() const { return running_; }
    // True once this node's scene is being transitioned out. That scene has
    // been left: its call-backs and scheduled calls never fire again, though it
    // still draws and animates under the transition until it is released.
    bool hasLeftStage() const;

    // --- drawing -----------------------------------------------------------
    // Draws this node and its children. parentToWorld is the parent's
    // node-to-world transform, parentOpacity the opacity cascaded from above (0..1).
    virtual void visit(Renderer& r, const Affine& parentToWorld, float parentOpacity);
    virtual void draw(Renderer& r, const Affine& toWorld, float opacity)
    {
        (void)r;
        (void)toWorld;
        (void)opacity;
    }

    // --- dump --------------------------------------------------------------
    virtual const char* dumpKind() const { return "Node"; }
    virtual std::string dumpTexture() const { return ""; } // the picture shown now, if any
    void setScreenClass(const std::string& c) { screenClass_ = c; }
    const std::string& getScreenClass() const { return screenClass_; }

    // Children in drawing order (local z, then insertion); sorts lazily.
    const std::vector<Node*>& sortedChildren();
    unsigned getArrivalOrder() const { return arrival_; }

protected:
    Node();
    // Content box corners transformed into the parent; subclasses may narrow the content.
    virtual Rect contentRect() const { return Rect(0, 0, contentSize_.width, contentSize_.height); }
    void visitChildren(Renderer& r, const Affine& toWorld, float opacity, bool drawSelfInOrder);
    void sortChildrenIfNeeded();

    Vec2 position_;           // in the parent's coordinates
    Vec2 anchor_{0.5f, 0.5f}; // fraction of the content size
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0; // degrees, clockwise
    Vec3 rotation3D_;    // x and y turns, drawn as squashes
    bool flipX_ = false, flipY_ = false;
    bool visible_ = true;
    uint8_t opacity_ = 255;
    bool cascadeOpacity_ = false;
    Color3B color_;
    int localZ_ = 0;
    float globalZ_ = 0;
    int tag_ = -1;
    std::string name_;
    std::string screenClass_; // set on a screen's layer, printed by the dump

    Node* parent_ = nullptr;      // not retained
    std::vector<Node*> children_; // retained
    bool childrenDirty_ = false;
    unsigned arrival_ = 0;
    bool running_ = false;
    bool updateScheduled_ = false;

    // Actions and calls asked for before the node was on stage; handed to the
    // stage when it enters, dropped with the node otherwise.
    struct PendingCall {
        std::string key;
        std::function<void(float)> fn;
        float interval = 0;
        bool repeat = false;
    };
    std::vector<Action*> pendingActions_; // retained
    std::vector<PendingCall> pendingCalls_;
};

} // namespace eng
