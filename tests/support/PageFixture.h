#pragma once

#include "Controls.h"
#include "TabDriving.h"
#include "core/FormState.h"

#include <QTest>

#include <type_traits>
#include <utility>

namespace trellick::test {

// One category page on its own, shown (at `size`, if one is given), with the form state it
// fills: for tests of a page's own controls, without the main window around
// it. Open it in init(), close it in cleanup().
template<typename Page>
class PageFixture
{
public:
    PageFixture() = default;
    PageFixture(const PageFixture &) = delete;
    PageFixture &operator=(const PageFixture &) = delete;
    ~PageFixture() { closePage(); }

    FormState *state = nullptr;
    Page *tab = nullptr;

    void openPage(QSize size = {})
    {
        closePage();
        state = new FormState;
        if constexpr (std::is_constructible_v<Page, FormState &>)
            tab = new Page(*state);
        else
            tab = new Page;
        if (size.isValid())
            tab->resize(size);
        tab->show();
        QVERIFY(QTest::qWaitForWindowExposed(tab));
    }
    void closePage()
    {
        delete std::exchange(tab, nullptr);
        delete std::exchange(state, nullptr);
    }

    // The page's control named `name`; a missing one stops the test program.
    template<typename T = QWidget>
    T *find(const QString &name) const
    {
        return control<T>(tab, name);
    }
};

} // namespace trellick::test
