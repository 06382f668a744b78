-- The PrestaShop 1.6.1 tables the PrestaShop synchroniser reads or writes, with the column
-- definitions, keys and defaults of the shop's install schema (install-dev/data/db_structure.sql,
-- and the blocklayered and blocktopmenu modules for layered_category and linksmenutop), in InnoDB
-- and utf8mb3 (utf8, as the installer makes them), and the rows a fresh install has that the
-- synchroniser looks up: the languages, the root and home categories, the shop, the customer
-- groups, Italy, the attribute groups of the sample catalogue and the configuration values of the
-- check.
-- Table names carry the installer's default prefix "ps_".

CREATE TABLE ps_lang (
  id_lang int(10) unsigned NOT NULL auto_increment,
  name varchar(32) NOT NULL,
  active tinyint(3) unsigned NOT NULL DEFAULT '0',
  iso_code char(2) NOT NULL,
  language_code char(5) NOT NULL,
  date_format_lite char(32) NOT NULL DEFAULT 'Y-m-d',
  date_format_full char(32) NOT NULL DEFAULT 'Y-m-d H:i:s',
  is_rtl tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id_lang),
  KEY lang_iso_code (iso_code)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_shop_group (
  id_shop_group int(11) unsigned NOT NULL AUTO_INCREMENT,
  name varchar(64) NOT NULL,
  share_customer tinyint(1) NOT NULL,
  share_order tinyint(1) NOT NULL,
  share_stock tinyint(1) NOT NULL,
  active tinyint(1) NOT NULL DEFAULT '1',
  deleted tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id_shop_group),
  KEY deleted (deleted, name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_shop (
  id_shop int(11) unsigned NOT NULL AUTO_INCREMENT,
  id_shop_group int(11) unsigned NOT NULL,
  name varchar(64) NOT NULL,
  id_category int(11) unsigned NOT NULL DEFAULT '1',
  id_theme int(1) unsigned NOT NULL,
  active tinyint(1) unsigned NOT NULL DEFAULT '1',
  deleted tinyint(1) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_shop),
  KEY id_shop_group (id_shop_group, deleted),
  KEY id_category (id_category),
  KEY id_theme (id_theme)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_configuration (
  id_configuration int(10) unsigned NOT NULL auto_increment,
  id_shop_group int(11) unsigned DEFAULT NULL,
  id_shop int(11) unsigned DEFAULT NULL,
  name varchar(254) NOT NULL,
  value text,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  PRIMARY KEY (id_configuration),
  KEY name (name),
  KEY id_shop (id_shop),
  KEY id_shop_group (id_shop_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_country (
  id_country int(10) unsigned NOT NULL auto_increment,
  id_zone int(10) unsigned NOT NULL,
  id_currency int(10) unsigned NOT NULL DEFAULT '0',
  iso_code varchar(3) NOT NULL,
  call_prefix int(10) NOT NULL DEFAULT '0',
  active tinyint(1) unsigned NOT NULL DEFAULT '0',
  contains_states tinyint(1) NOT NULL DEFAULT '0',
  need_identification_number tinyint(1) NOT NULL DEFAULT '0',
  need_zip_code tinyint(1) NOT NULL DEFAULT '1',
  zip_code_format varchar(12) NOT NULL DEFAULT '',
  display_tax_label tinyint(1) NOT NULL,
  PRIMARY KEY (id_country),
  KEY country_iso_code (iso_code),
  KEY country_ (id_zone)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_group (
  id_group int(10) unsigned NOT NULL auto_increment,
  reduction decimal(17,2) NOT NULL DEFAULT '0.00',
  price_display_method tinyint NOT NULL DEFAULT '0',
  show_prices tinyint(1) unsigned NOT NULL DEFAULT '1',
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  PRIMARY KEY (id_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_category (
  id_category int(10) unsigned NOT NULL auto_increment,
  id_parent int(10) unsigned NOT NULL,
  id_shop_default int(10) unsigned NOT NULL DEFAULT 1,
  level_depth tinyint(3) unsigned NOT NULL DEFAULT '0',
  nleft int(10) unsigned NOT NULL DEFAULT '0',
  nright int(10) unsigned NOT NULL DEFAULT '0',
  active tinyint(1) unsigned NOT NULL DEFAULT '0',
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  position int(10) unsigned NOT NULL DEFAULT '0',
  is_root_category tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id_category),
  KEY category_parent (id_parent),
  KEY nleftrightactive (nleft, nright, active),
  KEY level_depth (level_depth),
  KEY nright (nright),
  KEY activenleft (active, nleft),
  KEY activenright (active, nright)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_category_group (
  id_category int(10) unsigned NOT NULL,
  id_group int(10) unsigned NOT NULL,
  PRIMARY KEY (id_category, id_group),
  KEY id_category (id_category),
  KEY id_group (id_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_category_lang (
  id_category int(10) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL DEFAULT '1',
  id_lang int(10) unsigned NOT NULL,
  name varchar(128) NOT NULL,
  description text,
  link_rewrite varchar(128) NOT NULL,
  meta_title varchar(128) DEFAULT NULL,
  meta_keywords varchar(255) DEFAULT NULL,
  meta_description varchar(255) DEFAULT NULL,
  PRIMARY KEY (id_category, id_shop, id_lang),
  KEY category_name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_category_product (
  id_category int(10) unsigned NOT NULL,
  id_product int(10) unsigned NOT NULL,
  position int(10) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_category, id_product),
  INDEX (id_product),
  INDEX (id_category, position)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_category_shop (
  id_category int(11) NOT NULL,
  id_shop int(11) NOT NULL,
  position int(10) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_category, id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

-- blocklayered module
CREATE TABLE ps_layered_category (
  id_layered_category int(10) unsigned NOT NULL AUTO_INCREMENT,
  id_shop int(11) unsigned NOT NULL,
  id_category int(10) unsigned NOT NULL,
  id_value int(10) unsigned NULL DEFAULT '0',
  type enum('category','id_feature','id_attribute_group','quantity','condition','manufacturer','weight','price') NOT NULL,
  position int(10) unsigned NOT NULL,
  filter_type int(10) unsigned NOT NULL DEFAULT 0,
  filter_show_limit int(10) unsigned NOT NULL DEFAULT 0,
  PRIMARY KEY (id_layered_category),
  KEY id_category (id_category, type)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

-- blocktopmenu module
CREATE TABLE ps_linksmenutop (
  id_linksmenutop int(10) unsigned NOT NULL AUTO_INCREMENT,
  id_shop int(11) unsigned NOT NULL,
  new_window tinyint(1) NOT NULL,
  PRIMARY KEY (id_linksmenutop),
  INDEX (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_linksmenutop_lang (
  id_linksmenutop int(11) unsigned NOT NULL,
  id_lang int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  label varchar(128) NOT NULL,
  link varchar(128) NOT NULL,
  INDEX (id_linksmenutop, id_lang, id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_manufacturer (
  id_manufacturer int(10) unsigned NOT NULL auto_increment,
  name varchar(64) NOT NULL,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  active tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id_manufacturer)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_manufacturer_lang (
  id_manufacturer int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  description text,
  short_description text,
  meta_title varchar(128) DEFAULT NULL,
  meta_keywords varchar(255) DEFAULT NULL,
  meta_description varchar(255) DEFAULT NULL,
  PRIMARY KEY (id_manufacturer, id_lang)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_manufacturer_shop (
  id_manufacturer int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  PRIMARY KEY (id_manufacturer, id_shop),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_supplier (
  id_supplier int(10) unsigned NOT NULL auto_increment,
  name varchar(64) NOT NULL,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  active tinyint(1) NOT NULL DEFAULT '0',
  PRIMARY KEY (id_supplier)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_supplier_lang (
  id_supplier int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  description text,
  meta_title varchar(128) DEFAULT NULL,
  meta_keywords varchar(255) DEFAULT NULL,
  meta_description varchar(255) DEFAULT NULL,
  PRIMARY KEY (id_supplier, id_lang)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_supplier_shop (
  id_supplier int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  PRIMARY KEY (id_supplier, id_shop),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_tax (
  id_tax int(10) unsigned NOT NULL auto_increment,
  rate decimal(10,3) NOT NULL,
  active tinyint(1) unsigned NOT NULL DEFAULT '1',
  deleted tinyint(1) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_tax)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_tax_lang (
  id_tax int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  name varchar(32) NOT NULL,
  PRIMARY KEY (id_tax, id_lang)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_tax_rules_group (
  id_tax_rules_group int NOT NULL AUTO_INCREMENT PRIMARY KEY,
  name varchar(50) NOT NULL,
  active int NOT NULL,
  deleted tinyint(1) unsigned NOT NULL,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_tax_rules_group_shop (
  id_tax_rules_group int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  PRIMARY KEY (id_tax_rules_group, id_shop),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_tax_rule (
  id_tax_rule int(11) NOT NULL AUTO_INCREMENT,
  id_tax_rules_group int(11) NOT NULL,
  id_country int(11) NOT NULL,
  id_state int(11) NOT NULL,
  zipcode_from varchar(12) NOT NULL,
  zipcode_to varchar(12) NOT NULL,
  id_tax int(11) NOT NULL,
  behavior int(11) NOT NULL,
  description varchar(100) NOT NULL,
  PRIMARY KEY (id_tax_rule),
  KEY id_tax_rules_group (id_tax_rules_group),
  KEY id_tax (id_tax),
  KEY category_getproducts (id_tax_rules_group, id_country, id_state, zipcode_from)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute_group (
  id_attribute_group int(10) unsigned NOT NULL auto_increment,
  is_color_group tinyint(1) NOT NULL DEFAULT '0',
  group_type enum('select','radio','color') NOT NULL DEFAULT 'select',
  position int(10) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_attribute_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute_group_lang (
  id_attribute_group int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  name varchar(128) NOT NULL,
  public_name varchar(64) NOT NULL,
  PRIMARY KEY (id_attribute_group, id_lang),
  KEY id_lang (id_lang)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute_group_shop (
  id_attribute_group int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  PRIMARY KEY (id_attribute_group, id_shop),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute (
  id_attribute int(10) unsigned NOT NULL auto_increment,
  id_attribute_group int(10) unsigned NOT NULL,
  color varchar(32) DEFAULT NULL,
  position int(10) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_attribute),
  KEY attribute_group (id_attribute_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute_lang (
  id_attribute int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  name varchar(128) NOT NULL,
  PRIMARY KEY (id_attribute, id_lang),
  KEY id_lang (id_lang, name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_attribute_shop (
  id_attribute int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  PRIMARY KEY (id_attribute, id_shop),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product (
  id_product int(10) unsigned NOT NULL auto_increment,
  id_supplier int(10) unsigned DEFAULT NULL,
  id_manufacturer int(10) unsigned DEFAULT NULL,
  id_category_default int(10) unsigned DEFAULT NULL,
  id_shop_default int(10) unsigned NOT NULL DEFAULT 1,
  id_tax_rules_group int(11) unsigned NOT NULL,
  on_sale tinyint(1) unsigned NOT NULL DEFAULT '0',
  online_only tinyint(1) unsigned NOT NULL DEFAULT '0',
  ean13 varchar(13) DEFAULT NULL,
  upc varchar(12) DEFAULT NULL,
  ecotax decimal(17,6) NOT NULL DEFAULT '0.00',
  quantity int(10) NOT NULL DEFAULT '0',
  minimal_quantity int(10) unsigned NOT NULL DEFAULT '1',
  price decimal(20,6) NOT NULL DEFAULT '0.000000',
  wholesale_price decimal(20,6) NOT NULL DEFAULT '0.000000',
  unity varchar(255) DEFAULT NULL,
  unit_price_ratio decimal(20,6) NOT NULL DEFAULT '0.000000',
  additional_shipping_cost decimal(20,2) NOT NULL DEFAULT '0.00',
  reference varchar(32) DEFAULT NULL,
  supplier_reference varchar(32) DEFAULT NULL,
  location varchar(64) DEFAULT NULL,
  width decimal(20,6) NOT NULL DEFAULT '0',
  height decimal(20,6) NOT NULL DEFAULT '0',
  depth decimal(20,6) NOT NULL DEFAULT '0',
  weight decimal(20,6) NOT NULL DEFAULT '0',
  out_of_stock int(10) unsigned NOT NULL DEFAULT '2',
  quantity_discount tinyint(1) DEFAULT '0',
  customizable tinyint(2) NOT NULL DEFAULT '0',
  uploadable_files tinyint(4) NOT NULL DEFAULT '0',
  text_fields tinyint(4) NOT NULL DEFAULT '0',
  active tinyint(1) unsigned NOT NULL DEFAULT '0',
  redirect_type enum('','404','301','302') NOT NULL DEFAULT '',
  id_product_redirected int(10) unsigned NOT NULL DEFAULT '0',
  available_for_order tinyint(1) NOT NULL DEFAULT '1',
  available_date date NOT NULL DEFAULT '0000-00-00',
  show_condition tinyint(1) NOT NULL DEFAULT '0',
  `condition` enum('new','used','refurbished') NOT NULL DEFAULT 'new',
  show_price tinyint(1) NOT NULL DEFAULT '1',
  indexed tinyint(1) NOT NULL DEFAULT '0',
  visibility enum('both','catalog','search','none') NOT NULL DEFAULT 'both',
  cache_is_pack tinyint(1) NOT NULL DEFAULT '0',
  cache_has_attachments tinyint(1) NOT NULL DEFAULT '0',
  is_virtual tinyint(1) NOT NULL DEFAULT '0',
  cache_default_attribute int(10) unsigned DEFAULT NULL,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  advanced_stock_management tinyint(1) DEFAULT '0' NOT NULL,
  pack_stock_type int(11) unsigned DEFAULT '3' NOT NULL,
  PRIMARY KEY (id_product),
  KEY product_supplier (id_supplier),
  KEY product_manufacturer (id_manufacturer, id_product),
  KEY id_category_default (id_category_default),
  KEY indexed (indexed),
  KEY date_add (date_add)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_shop (
  id_product int(10) unsigned NOT NULL,
  id_shop int(10) unsigned NOT NULL,
  id_category_default int(10) unsigned DEFAULT NULL,
  id_tax_rules_group int(11) unsigned NOT NULL,
  on_sale tinyint(1) unsigned NOT NULL DEFAULT '0',
  online_only tinyint(1) unsigned NOT NULL DEFAULT '0',
  ecotax decimal(17,6) NOT NULL DEFAULT '0.000000',
  minimal_quantity int(10) unsigned NOT NULL DEFAULT '1',
  price decimal(20,6) NOT NULL DEFAULT '0.000000',
  wholesale_price decimal(20,6) NOT NULL DEFAULT '0.000000',
  unity varchar(255) DEFAULT NULL,
  unit_price_ratio decimal(20,6) NOT NULL DEFAULT '0.000000',
  additional_shipping_cost decimal(20,2) NOT NULL DEFAULT '0.00',
  customizable tinyint(2) NOT NULL DEFAULT '0',
  uploadable_files tinyint(4) NOT NULL DEFAULT '0',
  text_fields tinyint(4) NOT NULL DEFAULT '0',
  active tinyint(1) unsigned NOT NULL DEFAULT '0',
  redirect_type enum('','404','301','302') NOT NULL DEFAULT '',
  id_product_redirected int(10) unsigned NOT NULL DEFAULT '0',
  available_for_order tinyint(1) NOT NULL DEFAULT '1',
  available_date date NOT NULL DEFAULT '0000-00-00',
  show_condition tinyint(1) NOT NULL DEFAULT '0',
  `condition` enum('new','used','refurbished') NOT NULL DEFAULT 'new',
  show_price tinyint(1) NOT NULL DEFAULT '1',
  indexed tinyint(1) NOT NULL DEFAULT '0',
  visibility enum('both','catalog','search','none') NOT NULL DEFAULT 'both',
  cache_default_attribute int(10) unsigned DEFAULT NULL,
  advanced_stock_management tinyint(1) DEFAULT '0' NOT NULL,
  date_add datetime NOT NULL,
  date_upd datetime NOT NULL,
  pack_stock_type int(11) unsigned DEFAULT '3' NOT NULL,
  PRIMARY KEY (id_product, id_shop),
  KEY id_category_default (id_category_default),
  KEY date_add (date_add, active, visibility),
  KEY indexed (indexed, active, id_product)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_lang (
  id_product int(10) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL DEFAULT '1',
  id_lang int(10) unsigned NOT NULL,
  description text,
  description_short text,
  link_rewrite varchar(128) NOT NULL,
  meta_description varchar(255) DEFAULT NULL,
  meta_keywords varchar(255) DEFAULT NULL,
  meta_title varchar(128) DEFAULT NULL,
  name varchar(128) NOT NULL,
  available_now varchar(255) DEFAULT NULL,
  available_later varchar(255) DEFAULT NULL,
  PRIMARY KEY (id_product, id_shop, id_lang),
  KEY id_lang (id_lang),
  KEY name (name)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_attribute (
  id_product_attribute int(10) unsigned NOT NULL auto_increment,
  id_product int(10) unsigned NOT NULL,
  reference varchar(32) DEFAULT NULL,
  supplier_reference varchar(32) DEFAULT NULL,
  location varchar(64) DEFAULT NULL,
  ean13 varchar(13) DEFAULT NULL,
  upc varchar(12) DEFAULT NULL,
  wholesale_price decimal(20,6) NOT NULL DEFAULT '0.000000',
  price decimal(20,6) NOT NULL DEFAULT '0.000000',
  ecotax decimal(17,6) NOT NULL DEFAULT '0.00',
  quantity int(10) NOT NULL DEFAULT '0',
  weight decimal(20,6) NOT NULL DEFAULT '0',
  unit_price_impact decimal(20,6) NOT NULL DEFAULT '0.00',
  default_on tinyint(1) unsigned NULL DEFAULT NULL,
  minimal_quantity int(10) unsigned NOT NULL DEFAULT '1',
  available_date date NOT NULL DEFAULT '0000-00-00',
  PRIMARY KEY (id_product_attribute),
  KEY product_attribute_product (id_product),
  KEY reference (reference),
  KEY supplier_reference (supplier_reference),
  UNIQUE KEY product_default (id_product, default_on),
  KEY id_product_id_product_attribute (id_product_attribute, id_product)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_attribute_shop (
  id_product int(10) unsigned NOT NULL,
  id_product_attribute int(10) unsigned NOT NULL,
  id_shop int(10) unsigned NOT NULL,
  wholesale_price decimal(20,6) NOT NULL DEFAULT '0.000000',
  price decimal(20,6) NOT NULL DEFAULT '0.000000',
  ecotax decimal(17,6) NOT NULL DEFAULT '0.00',
  weight decimal(20,6) NOT NULL DEFAULT '0',
  unit_price_impact decimal(20,6) NOT NULL DEFAULT '0.00',
  default_on tinyint(1) unsigned NULL DEFAULT NULL,
  minimal_quantity int(10) unsigned NOT NULL DEFAULT '1',
  available_date date NOT NULL DEFAULT '0000-00-00',
  PRIMARY KEY (id_product_attribute, id_shop),
  UNIQUE KEY id_product (id_product, id_shop, default_on)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_attribute_combination (
  id_attribute int(10) unsigned NOT NULL,
  id_product_attribute int(10) unsigned NOT NULL,
  PRIMARY KEY (id_attribute, id_product_attribute),
  KEY id_product_attribute (id_product_attribute)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_attribute_image (
  id_product_attribute int(10) unsigned NOT NULL,
  id_image int(10) unsigned NOT NULL,
  PRIMARY KEY (id_product_attribute, id_image),
  KEY id_image (id_image)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_product_supplier (
  id_product_supplier int(11) unsigned NOT NULL AUTO_INCREMENT,
  id_product int(11) unsigned NOT NULL,
  id_product_attribute int(11) unsigned NOT NULL DEFAULT '0',
  id_supplier int(11) unsigned NOT NULL,
  product_supplier_reference varchar(32) DEFAULT NULL,
  product_supplier_price_te decimal(20,6) NOT NULL DEFAULT '0.000000',
  id_currency int(11) unsigned NOT NULL,
  PRIMARY KEY (id_product_supplier),
  UNIQUE KEY id_product (id_product, id_product_attribute, id_supplier),
  KEY id_supplier (id_supplier, id_product)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_image (
  id_image int(10) unsigned NOT NULL auto_increment,
  id_product int(10) unsigned NOT NULL,
  position smallint(2) unsigned NOT NULL DEFAULT '0',
  cover tinyint(1) unsigned NULL DEFAULT NULL,
  PRIMARY KEY (id_image),
  KEY image_product (id_product),
  UNIQUE KEY id_product_cover (id_product, cover),
  UNIQUE KEY idx_product_image (id_image, id_product, cover)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_image_lang (
  id_image int(10) unsigned NOT NULL,
  id_lang int(10) unsigned NOT NULL,
  legend varchar(128) DEFAULT NULL,
  PRIMARY KEY (id_image, id_lang),
  KEY id_image (id_image)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_image_shop (
  id_product int(10) unsigned NOT NULL,
  id_image int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  cover tinyint(1) unsigned NULL DEFAULT NULL,
  PRIMARY KEY (id_image, id_shop),
  UNIQUE KEY id_product (id_product, id_shop, cover),
  KEY id_shop (id_shop)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_stock_available (
  id_stock_available int(11) unsigned NOT NULL AUTO_INCREMENT,
  id_product int(11) unsigned NOT NULL,
  id_product_attribute int(11) unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL,
  id_shop_group int(11) unsigned NOT NULL,
  quantity int(10) NOT NULL DEFAULT '0',
  depends_on_stock tinyint(1) unsigned NOT NULL DEFAULT '0',
  out_of_stock tinyint(1) unsigned NOT NULL DEFAULT '0',
  PRIMARY KEY (id_stock_available),
  KEY id_shop (id_shop),
  KEY id_shop_group (id_shop_group),
  KEY id_product (id_product),
  KEY id_product_attribute (id_product_attribute),
  UNIQUE product_sqlstock (id_product, id_product_attribute, id_shop, id_shop_group)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_specific_price (
  id_specific_price int unsigned NOT NULL AUTO_INCREMENT,
  id_specific_price_rule int(11) unsigned NOT NULL,
  id_cart int(11) unsigned NOT NULL,
  id_product int unsigned NOT NULL,
  id_shop int(11) unsigned NOT NULL DEFAULT '1',
  id_shop_group int(11) unsigned NOT NULL,
  id_currency int unsigned NOT NULL,
  id_country int unsigned NOT NULL,
  id_group int unsigned NOT NULL,
  id_customer int unsigned NOT NULL,
  id_product_attribute int unsigned NOT NULL,
  price decimal(20,6) NOT NULL,
  from_quantity mediumint(8) unsigned NOT NULL,
  reduction decimal(20,6) NOT NULL,
  reduction_tax tinyint(1) NOT NULL DEFAULT 1,
  reduction_type enum('amount','percentage') NOT NULL,
  `from` datetime NOT NULL,
  `to` datetime NOT NULL,
  PRIMARY KEY (id_specific_price),
  KEY (id_product, id_shop, id_currency, id_country, id_group, id_customer, from_quantity, `from`, `to`),
  KEY from_quantity (from_quantity),
  KEY (id_specific_price_rule),
  KEY (id_cart),
  KEY id_product_attribute (id_product_attribute),
  KEY id_shop (id_shop),
  KEY id_customer (id_customer),
  KEY `from` (`from`),
  KEY `to` (`to`),
  UNIQUE KEY id_product_2 (id_product, id_shop, id_shop_group, id_currency, id_country, id_group, id_customer,
                           id_product_attribute, from_quantity, id_specific_price_rule, `from`, `to`)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

CREATE TABLE ps_specific_price_priority (
  id_specific_price_priority int NOT NULL AUTO_INCREMENT,
  id_product int NOT NULL,
  priority varchar(80) NOT NULL,
  PRIMARY KEY (id_specific_price_priority, id_product),
  UNIQUE KEY id_product (id_product)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb3;

-- A fresh install in Italian: English and Italian, one shop, the root and home categories, the
-- three customer groups, Italy with its installer id.
INSERT INTO ps_lang (id_lang, name, active, iso_code, language_code, date_format_lite, date_format_full) VALUES
  (1, 'English (English)', 1, 'en', 'en-us', 'm/d/Y', 'm/d/Y H:i:s'),
  (2, 'Italiano (Italian)', 1, 'it', 'it-it', 'd/m/Y', 'd/m/Y H:i:s');

INSERT INTO ps_shop_group (id_shop_group, name, share_customer, share_order, share_stock) VALUES (1, 'Default', 0, 0, 0);
INSERT INTO ps_shop (id_shop, id_shop_group, name, id_category, id_theme) VALUES (1, 1, 'Negozio', 2, 1);

INSERT INTO ps_group (id_group, date_add, date_upd) VALUES
  (1, NOW(), NOW()), (2, NOW(), NOW()), (3, NOW(), NOW());

INSERT INTO ps_country (id_country, id_zone, iso_code, call_prefix, active, need_zip_code, zip_code_format, display_tax_label)
  VALUES (10, 1, 'IT', 39, 1, 1, 'NNNNN', 1);

INSERT INTO ps_category (id_category, id_parent, level_depth, nleft, nright, active, date_add, date_upd, position, is_root_category) VALUES
  (1, 0, 0, 1, 4, 1, NOW(), NOW(), 0, 0),
  (2, 1, 1, 2, 3, 1, NOW(), NOW(), 0, 1);
INSERT INTO ps_category_lang (id_category, id_shop, id_lang, name, link_rewrite) VALUES
  (1, 1, 1, 'Root', 'root'), (1, 1, 2, 'Root', 'root'),
  (2, 1, 1, 'Home', 'home'), (2, 1, 2, 'Home', 'home');
INSERT INTO ps_category_shop (id_category, id_shop, position) VALUES (1, 1, 0), (2, 1, 0);
INSERT INTO ps_category_group (id_category, id_group) VALUES (1, 1), (1, 2), (1, 3), (2, 1), (2, 2), (2, 3);

-- The sample catalogue's attribute groups: two select groups and the colour group.
INSERT INTO ps_attribute_group (id_attribute_group, is_color_group, group_type, position) VALUES
  (1, 0, 'select', 0), (2, 0, 'select', 1), (3, 1, 'color', 2);
INSERT INTO ps_attribute_group_lang (id_attribute_group, id_lang, name, public_name) VALUES
  (1, 1, 'Size', 'Size'), (1, 2, 'Taglia', 'Taglia'),
  (2, 1, 'Shoes Size', 'Size'), (2, 2, 'Misura scarpe', 'Misura'),
  (3, 1, 'Color', 'Color'), (3, 2, 'Colore', 'Colore');
INSERT INTO ps_attribute_group_shop (id_attribute_group, id_shop) VALUES (1, 1), (2, 1), (3, 1);

INSERT INTO ps_configuration (name, value, date_add, date_upd) VALUES
  ('PS_LANG_DEFAULT', '2', NOW(), NOW()),
  ('PS_SHOP_DEFAULT', '1', NOW(), NOW()),
  ('PS_COUNTRY_DEFAULT', '10', NOW(), NOW()),
  ('PS_COMBINATION_FEATURE_ACTIVE', '1', NOW(), NOW()),
  ('PS_IMAGE_QUALITY', 'jpg', NOW(), NOW()),
  ('PS_HIGHT_DPI', '0', NOW(), NOW()),
  ('PS_DISPLAY_SUPPLIERS', '1', NOW(), NOW()),
  ('MOD_BLOCKTOPMENU_ITEMS', '', NOW(), NOW());
