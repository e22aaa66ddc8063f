/*
 * Stores the page before signalling, so slots reading page() see it.
 */
#include "window/MainModel.h"

void MainModel::setPage(MainPage page) {
    if (page == page_) return;
    page_ = page;
    emit pageChanged(page);
}
