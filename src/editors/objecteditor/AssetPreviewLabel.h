// The "Preview:" label the asset preview editors open their panels with:
// right-aligned under the page's last row label and as wide as it, so it
// lines up with the labels above; at the pane's top-left, its own width,
// on a page without rows.
#pragma once

class CJStatic;
class CJWindow;

CJStatic* AddPreviewLabel(CJWindow* pane, CJWindow* rowReference);
