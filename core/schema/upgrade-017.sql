-- The sales register's note on a line: an invoice's share of sales the takings of another period
-- already taxed is registered with its figures in words, and adds nothing to the register's sums.
ALTER TABLE TempContabilitaRegistroVendite ADD COLUMN Annotazione TEXT COLLATE NOCASE;
