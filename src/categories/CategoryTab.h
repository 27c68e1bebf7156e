#pragma once

class QPushButton;

namespace trellick {

struct InsertInput;

// A page that a category box on the main window opens. The insert
// controller knows the pages only through this: ticking and unticking the
// box, "Clear All Fields" and reading an insert all go through here, so a new
// category is a page that implements it and one row in the controller.
class CategoryTab
{
public:
    virtual ~CategoryTab() = default;

    virtual QPushButton *clearButton() const = 0;
    // The page's "Clear Fields".
    virtual void clearFields() = 0;
    // Puts what the page holds into an insert about to be composed.
    virtual void contribute(InsertInput &in) const = 0;
    // The box was ticked or unticked; the page has already been made usable
    // or not. An unticked page forgets its choices.
    virtual void boxToggled(bool ticked)
    {
        if (!ticked)
            clearFields();
    }

protected:
    CategoryTab() = default;
    CategoryTab(const CategoryTab &) = delete;
    CategoryTab &operator=(const CategoryTab &) = delete;
};

} // namespace trellick
