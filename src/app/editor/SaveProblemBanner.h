#pragma once

#include "app/editor/Banner.h"

class DocumentFlows;

/// Says why the document is not saved, for as long as that lasts, and offers the ways out.
/// Saving fails while the teacher types, when an alert would swallow the keys.
class SaveProblemBanner : public Banner
{
    Q_OBJECT

public:
    SaveProblemBanner(DocumentFlows &flows, QWidget *parent);
};
