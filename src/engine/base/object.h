#pragma once

#include <memory>
#include <string>

namespace engine
{

namespace detail
{
struct Lifetime
{
    bool alive = true;
};
} // namespace detail

// Base of everything a scene owns. Its lifetime is shared with every Handle to it, so a handle reads as null
// as soon as the object is destroyed, although the memory is only released at the end of the frame.
class Object
{
public:
    Object() = default;
    explicit Object(std::string name) : name_(std::move(name)) {}
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object() { lifetime_->alive = false; }

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    bool IsAlive() const { return lifetime_->alive; }

    const std::shared_ptr<detail::Lifetime>& Lifetime() const { return lifetime_; }

protected:
    void MarkDestroyed() { lifetime_->alive = false; }

private:
    std::shared_ptr<detail::Lifetime> lifetime_ = std::make_shared<detail::Lifetime>();
    std::string name_;
};

// A non-owning reference to an Object (or a subclass) that reads as null once the target is destroyed.
template <class T>
class Handle
{
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    Handle(T* target)
        : target_(target),
          lifetime_(target ? std::static_pointer_cast<const void>(target->Lifetime()) : nullptr)
    {
    }
    Handle(T& target) : Handle(&target) {}
    template <class U>
        requires std::is_convertible_v<U*, T*>
    Handle(const Handle<U>& other) : Handle(static_cast<T*>(other.Get()))
    {
    }

    T* Get() const
    {
        if (!lifetime_ || !static_cast<const detail::Lifetime*>(lifetime_.get())->alive)
            return nullptr;
        return target_;
    }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    void Reset()
    {
        target_ = nullptr;
        lifetime_.reset();
    }

    template <class U>
    Handle<U> As() const
    {
        return Handle<U>(dynamic_cast<U*>(Get()));
    }

    friend bool operator==(const Handle& a, const Handle& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Handle& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<const void> lifetime_;
};

} // namespace engine
