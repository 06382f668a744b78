#pragma once

// "Fatture automatiche da DDT": asks the dates (and the series, when the firm bills by series),
// invoices the transport documents of that range and tells what it made and what it left.
void ProceduraGuidataDDT();
