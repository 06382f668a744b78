-- What a supplier's electronic invoice adds to or takes from its total beyond the rows: a discount
-- or surcharge on the whole document, its rounding.
ALTER TABLE fattura ADD COLUMN VariazioneTotale REAL;
