-- The VAT record the program gave an article's purchase side from its sale side: until a purchase
-- rate of its own is chosen, the purchase side follows the sale rate the user chooses. Articles
-- stored before have none: their purchase rate stays as it is.
ALTER TABLE prezziar ADD COLUMN Fornitore_IvaDaVendita INTEGER;
